/*
 * Formats census entries as lines of text, count first; the functions that take a document run
 * census() on a map and pass its entries to the first one.
 */
#include "output/censustext.h"

#include "cellhex.h"

std::string censuslines(const std::vector<censusentry>& entries, int prop)
{
    std::string lines;
    for (const censusentry& e : entries) {
        lines += std::to_string(e.count) + '\t';
        if (prop) {
            lines += std::to_string(e.value);
        } else {
            // The value's highest byte is the first property: 0x01020304 becomes the props 1, 2,
            // 3, 4.
            const cellt c{{std::uint8_t(e.value >> 24), std::uint8_t(e.value >> 16), std::uint8_t(e.value >> 8),
                           std::uint8_t(e.value)}};
            char hex[8];
            hexcell(hex, c);
            // hex has no terminating zero, so its length is passed along.
            lines.append(hex, sizeof hex);
        }
        lines += '\n';
    }
    return lines;
}

std::string censuslines(const ds1t& ds1, int map, int prop)
{
    return censuslines(census(ds1, map, prop), prop);
}

std::string everymapcensus(const ds1t& ds1, int prop)
{
    std::string text;
    for (int L = 1; L <= ds1.maplayers(); ++L)
        text += "map " + std::to_string(L) + "\n" + censuslines(ds1, L, prop);
    return text;
}
