#include <algorithm>
#include <mutex>
#include <unordered_map>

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
    const int map = line.given("--map") ? number(line.value("--map"), 1, ds1t::maxmaps, "map") : 0;
    const bool total = line.given("--total");

    // the maps counted: every map, or map N alone (none when a file lacks it)
    const auto counted = [&](const ds1t& ds1) {
        std::vector<std::vector<censusentry>> maps;
        for (int L = 1; L <= ds1.maplayers(); ++L)
            if (!map || L == map)
                maps.push_back(census(ds1, L, prop));
        return maps;
    };
    std::mutex summing;
    std::unordered_map<std::uint32_t, std::size_t> sums;
    const bool allwell = eachmapfile(line, [&](const std::string& path) {
        auto ds1 = readds1(path);
        if (total) {
            const auto maps = counted(*ds1);
            std::lock_guard lock(summing);
            for (const auto& entries : maps)
                for (const censusentry& e : entries)
                    sums[e.value] += e.count;
            return std::string();
        }
        std::string text = "file " + path + "\n";
        if (!map)
            text += everymapcensus(*ds1, prop);
        else if (map <= ds1->maplayers())
            text += censuslines(*ds1, map, prop);
        return text;
    });
    if (total) {
        // most frequent first, equally frequent ones by their value, as a map's census
        std::vector<censusentry> entries;
        entries.reserve(sums.size());
        for (const auto& [value, n] : sums)
            entries.push_back({value, n});
        std::sort(entries.begin(), entries.end(), [](const censusentry& a, const censusentry& b) {
            return a.count != b.count ? a.count > b.count : a.value < b.value;
        });
        writetext("", [&](const textsink& put) { put(censuslines(entries, prop)); });
    }
    return allwell ? 0 : 2;
}
