/*
 * Takes a census over many files in one of two ways. Without --total each file is loaded and its
 * text is put out separately. With --total the cells are read in runs and counted file by file,
 * each file's counts are added to one shared tally under a lock, and the tally is printed after
 * the last file.
 */
#include <algorithm>
#include <array>
#include <mutex>

#include "filecommands.h"
#include "format/readds1.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/usage.h"
#include "output/celltally.h"
#include "output/censustext.h"
#include "run/manyrun.h"
#include "run/sparebuffers.h"
#include "search/cellcensus.h"

// Each file's census after its line "file PATH"; with --total one census of
// the cells of every file.
int statsfiles(const commandline& line)
{
    needmapfiles(line);
    const int prop = line.given("--prop") ? number(line.value("--prop"), 1, 4, "--prop") : 0;
    const int map = line.given("--map") ? number(line.value("--map"), 1, ds1t::maxmaps, "--map") : 0;
    const bool total = line.given("--total");

    // Guards sums, which the work on different files shares.
    std::mutex summing;
    celltally sums;
    sparebuffers buffers;
    const pathfield field(line);
    const bool allwell = eachmapfile(line, [&](const std::string& path, const textsink& put) {
        if (total) {
            // every map's cells, or map N's (none when the file lacks it),
            // counted in the file's own census, then added to the sums
            sparebuffers::held buffer(buffers);
            // Counting apart from the sums keeps the lock short, and a file whose reading throws
            // halfway adds nothing to the total.
            cellcensus counted;
            std::array<std::size_t, 256> bytes{};
            const auto take = [&](const cellt* from, std::size_t n) {
                if (prop)
                    countbytes(from, n, prop, bytes);
                else
                    counted.add(from, n);
            };
            readds1cells(path, *buffer, [&](const ds1t& header, std::size_t first, const cellt* cells, std::size_t n) {
                const std::size_t mapcells = std::size_t(header.rows()) * std::size_t(header.columns());
                if (!map) {
                    take(cells, n);
                } else if (map <= header.maplayers()) {
                    // Cells are numbered through all maps in order, and a run may cross from one
                    // map into the next. With 100 cells a map, map 2 is 100 to 199; a run of 80
                    // from 60 then gives from = 100 and to = 140, so 40 cells are taken, starting
                    // at cells + 40.
                    const std::size_t begin = std::size_t(map - 1) * mapcells, end = begin + mapcells;
                    const std::size_t from = std::max(first, begin), to = std::min(first + n, end);
                    if (from < to)
                        take(cells + (from - first), to - from);
                }
            });
            const std::vector<censusentry> file = prop ? byteentries(bytes) : counted.entries(cellcensus::order::any);
            std::lock_guard lock(summing);
            sums.add(file);
            return;
        }
        auto ds1 = readds1(path);
        std::string text = "file " + field(path, "\n");
        // A file without map N still gets its "file PATH" line, with nothing below it.
        if (!map)
            text += everymapcensus(*ds1, prop);
        else if (map <= ds1->maplayers())
            text += censuslines(*ds1, map, prop);
        put(text);
    });
    // Printed even when some file failed; the exit code 2 then tells that the total is incomplete.
    if (total)
        writetext("", [&](const textsink& put) { put(censuslines(sums.entries(), prop)); });
    return allwell ? 0 : 2;
}
