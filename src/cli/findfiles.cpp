#include <atomic>
#include <vector>

#include "cellhex.h"
#include "filecommands.h"
#include "manyrun.h"
#include "patternoptions.h"
#include "readds1.h"
#include "textfile.h"
#include "usage.h"

namespace {

// The cells of the maps looked in: every map, or map N alone (none when
// the file has no map N).
struct cellrange {
    std::size_t begin, end;
};

cellrange lookedin(const ds1t& header, std::size_t cells, int map)
{
    if (!map)
        return {0, cells};
    if (map > header.maplayers())
        return {0, 0};
    const std::size_t mapcells = std::size_t(header.rows()) * std::size_t(header.columns());
    return {std::size_t(map - 1) * mapcells, std::size_t(map) * mapcells};
}

// "PATH<TAB>MAP<TAB>X<TAB>Y<TAB>CELL" for each match, in reading order.
std::string matchlines(const std::string& path, const ds1t& header, const cellt* cells, cellrange range,
                       const cellpattern& pattern)
{
    std::string lines;
    const std::size_t columns = std::size_t(header.columns()), mapcells = columns * std::size_t(header.rows());
    for (std::size_t i = range.begin; i < range.end; ++i) {
        if (!pattern.matches(cells[i]))
            continue;
        char hex[8];
        hexcell(hex, cells[i]);
        for (const std::string& field : {path, std::to_string(i / mapcells + 1), std::to_string(i % columns),
                                         std::to_string(i % mapcells / columns)}) {
            lines += field;
            lines += '\t';
        }
        lines.append(hex, sizeof hex);
        lines += '\n';
    }
    return lines;
}

}  // namespace

// Over many files the cells are read straight from each file's bytes into a
// buffer of the thread's own, with the checks of a load, and searched there.
int findfiles(const commandline& line)
{
    needmapfiles(line);
    needoptions(line, {"--props"});
    const cellpattern pattern = patternoption(line, "--props");
    const bool count = line.given("--count"), total = line.given("--total"), files = line.given("--files");
    if (files && (count || total))
        throw usageerror("--files goes with neither --count nor --total");
    const int map = line.given("--map") ? number(line.value("--map"), 1, ds1t::maxmaps, "--map") : 0;

    std::atomic<bool> found = false;
    std::atomic<std::uint64_t> matches = 0;
    const bool allwell = eachmapfile(line, [&](const std::string& path) {
        thread_local cellbuffer cells;
        const auto header = readds1cells(path, cells);
        const cellrange range = lookedin(*header, cells.size(), map);
        std::string text;
        if (count || total || files) {
            const std::size_t n = countcells(cells.data() + range.begin, range.end - range.begin, pattern);
            matches += n;
            if (n && files)
                text = path + "\n";
            else if (n && !total)
                text = path + '\t' + std::to_string(n) + "\n";
        } else {
            text = matchlines(path, *header, cells.data(), range, pattern);
        }
        if (!text.empty())
            found = true;
        return text;
    });
    if (total)
        writetext("", [&](const textsink& put) { put(std::to_string(matches) + "\n"); });
    // as grep: 0 when a cell matched, 1 when none did, 2 on trouble
    return !allwell ? 2 : found || matches ? 0 : 1;
}
