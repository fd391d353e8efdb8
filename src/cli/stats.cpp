/*
 * Counts how often each cell value, or each value of one prop, occurs in a map, and prints the
 * counts. Without --map every map is listed under a heading with its number.
 */
#include "cellhex.h"
#include "cellsearch.h"
#include "commands.h"
#include "fileerror.h"
#include "options.h"
#include "textfile.h"
#include "usage.h"

namespace {

// COUNT<TAB>VALUE a line: the cell's hex digits, or the byte in decimal
std::string censuslines(const ds1t& ds1, int map, int prop)
{
    std::string lines;
    for (const censusentry& e : census(ds1, map, prop)) {
        lines += std::to_string(e.count) + '\t';
        // Props count from 1, which leaves 0 free to mean the whole cell.
        if (prop) {
            lines += std::to_string(e.value);
        } else {
            // A whole cell is packed into one number with the first prop in the highest byte:
            // 0x98000307 unpacks to 152, 0, 3 and 7.
            const cellt c{{std::uint8_t(e.value >> 24), std::uint8_t(e.value >> 16), std::uint8_t(e.value >> 8),
                           std::uint8_t(e.value)}};
            char hex[8];
            hexcell(hex, c);
            lines.append(hex, sizeof hex);
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace

int stats(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--prop"});
    needfiles(line.files, {"FILE"});
    const int prop = line.given("--prop") ? number(line.value("--prop"), 1, 4, "--prop") : 0;

    auto ds1 = load(line.files[0]);
    std::string text;
    if (line.given("--map")) {
        text = censuslines(*ds1, mapnumber(*ds1, line.value("--map")), prop);
    } else {
        // every map, each under its number
        for (int L = 1; L <= ds1->maplayers(); ++L)
            text += "map " + std::to_string(L) + "\n" + censuslines(*ds1, L, prop);
    }
    // Written in one go, after every census is done.
    writetext("", [&](const textsink& put) { put(text); });
    return 0;
}
