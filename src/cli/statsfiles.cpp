#include <mutex>

#include "celltally.h"
#include "censustext.h"
#include "filecommands.h"
#include "fileerror.h"
#include "manyrun.h"
#include "readds1.h"
#include "textfile.h"
#include "usage.h"

// Each file's census after its line "file PATH"; with --total one census of
// the cells of every file.
int statsfiles(const commandline& line)
{
    needmapfiles(line);
    const int prop = line.given("--prop") ? number(line.value("--prop"), 1, 4, "--prop") : 0;
    const int map = line.given("--map") ? number(line.value("--map"), 1, ds1t::maxmaps, "--map") : 0;
    const bool total = line.given("--total");

    std::mutex summing;
    celltally sums;
    const bool allwell = eachmapfile(line, [&](const std::string& path) {
        if (total) {
            // every map's cells, or map N's (none when the file lacks it),
            // counted in the file's own tally, then added to the sums
            thread_local cellbuffer cells;
            const auto header = readds1cells(path, cells);
            const std::size_t mapcells = std::size_t(header->rows()) * std::size_t(header->columns());
            celltally file;
            if (!map)
                file.addcells(cells.data(), cells.size(), prop);
            else if (map <= header->maplayers())
                file.addcells(cells.data() + std::size_t(map - 1) * mapcells, mapcells, prop);
            std::lock_guard lock(summing);
            sums.add(file);
            return std::string();
        }
        auto ds1 = readds1(path);
        std::string text = "file " + path + "\n";
        if (!map)
            text += everymapcensus(*ds1, prop);
        else if (map <= ds1->maplayers())
            text += censuslines(*ds1, map, prop);
        return text;
    });
    if (total)
        writetext("", [&](const textsink& put) { put(censuslines(sums.entries(), prop)); });
    return allwell ? 0 : 2;
}
