#include <algorithm>
#include <atomic>
#include <charconv>
#include <vector>

#include "cellhex.h"
#include "filecommands.h"
#include "format/readds1.h"
#include "io/textfile.h"
#include "options/patternoptions.h"
#include "options/usage.h"
#include "run/manyrun.h"
#include "run/sparebuffers.h"

namespace {

// The cells of the maps looked in, from the first cell of map 1: every map,
// or map N alone (none when the file has no map N).
struct cellrange {
    std::size_t begin, end;
};

cellrange lookedin(const ds1t& header, int map)
{
    const std::size_t mapcells = std::size_t(header.rows()) * std::size_t(header.columns());
    if (!map)
        return {0, std::size_t(header.maplayers()) * mapcells};
    if (map > header.maplayers())
        return {0, 0};
    return {std::size_t(map - 1) * mapcells, std::size_t(map) * mapcells};
}

// "PATH<TAB>MAP<TAB>X<TAB>Y<TAB>CELL" for each match among the n cells from
// the file's cell number first on, in reading order; head is the path with
// what follows it (pathfield).
void matchlines(std::string& lines, std::string_view head, const ds1t& header, std::size_t first, const cellt* cells,
                std::size_t n, const cellpattern& pattern)
{
    const std::size_t columns = std::size_t(header.columns()), mapcells = columns * std::size_t(header.rows());
    for (std::size_t k = 0; k < n; ++k) {
        if (!pattern.matches(cells[k]))
            continue;
        const std::size_t i = first + k;
        char line[48];
        char* at = line;
        for (const std::size_t field : {i / mapcells + 1, i % columns, i % mapcells / columns}) {
            at = std::to_chars(at, line + sizeof line, field).ptr;
            *at++ = '\t';
        }
        hexcell(at, cells[k]);
        at += 8;
        *at++ = '\n';
        lines.append(head);
        lines.append(line, std::size_t(at - line));
    }
}

}  // namespace

// Over many files the cells are read straight from each file's bytes into a
// buffer held for the file (sparebuffers.h), with the checks of a load, and
// searched there.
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
    sparebuffers buffers;
    const pathfield field(line);
    // a file's lines are printed as they are found: one that its size
    // refuses prints none
    const bool lines = !(count || total || files);
    const bool allwell = eachmapfile(line, [&](const std::string& path, const textsink& put) {
        // each piece of the cells as it is read, while it is in the cache
        sparebuffers::held buffer(buffers);
        std::size_t n = 0;
        std::string text;
        const std::string head = field(path, "\t");
        readds1cells(
            path, *buffer,
            [&](const ds1t& header, std::size_t first, const cellt* cells, std::size_t size) {
                const cellrange range = lookedin(header, map);
                const std::size_t from = std::max(first, range.begin), to = std::min(first + size, range.end);
                if (from >= to)
                    return;
                if (count || total || files)
                    n += countcells(cells + (from - first), to - from, pattern);
                else
                    matchlines(text, head, header, from, cells + (from - first), to - from, pattern);
                // the lines go as they come, never a whole file's at once
                if (text.size() >= std::size_t{64} * 1024) {
                    found = true;
                    put(text);
                    text.clear();
                }
            },
            lines ? sizecheck::first : sizecheck::after);
        matches += n;
        if (n && files)
            text = field(path, "\n");
        else if (n && !total)
            text = head + std::to_string(n) + "\n";
        if (!text.empty()) {
            found = true;
            put(text);
        }
    });
    if (total)
        writetext("", [&](const textsink& put) { put(std::to_string(matches) + "\n"); });
    // as grep: 0 when a cell matched, 1 when none did, 2 on trouble
    return !allwell ? 2 : found || matches ? 0 : 1;
}
