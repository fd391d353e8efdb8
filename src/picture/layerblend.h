// Maps seen one over another: the colour of a cell where several maps are
// shown, each at a strength, as ds1tool render --layers draws them and the
// window's colour view blends the maps its layers show.
//
// The rule: a cell starts white; each map shown, the first at the bottom,
// then lays its cell's colour (palette[its first byte]) over what is
// beneath at its strength, from 0 (not seen) to 100 percent (covering it):
// each of red, green and blue becomes (beneath x (100 - strength) + colour
// x strength + 50) / 100, in whole numbers. A cell of 0 0 0 0 is
// transparent: it lays nothing, at any strength.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "format/ds1.h"
#include "palette.h"

// One map shown: its number (from 1) and its strength in percent.
struct shownlayer {
    int map = 1;
    int strength = 100;
};

inline constexpr rgb white{255, 255, 255};

// colour laid over beneath at strength percent (0 to 100).
constexpr rgb blended(rgb beneath, rgb colour, int strength)
{
    const auto mix = [strength](int under, int over) {
        return std::uint8_t((under * (100 - strength) + over * strength + 50) / 100);
    };
    return {mix(beneath.r, colour.r), mix(beneath.g, colour.g), mix(beneath.b, colour.b)};
}

// The colours that the maps shown give row y's cells, out.size() cells
// from column x0 on (as far as the map's columns go): white, each shown
// map's cells laid over it in order. A map the document does not hold, and
// a strength outside 0 to 100, are taken as not shown and as the nearest of
// them.
inline void layeredrow(const ds1t& ds1, std::span<const shownlayer> shown, int y, std::span<rgb> out, int x0 = 0)
{
    for (rgb& c : out)
        c = white;
    const int cols = ds1.columns(), maps = ds1.sized() ? std::min(ds1.maplayers(), ds1t::maxmaps) : 0;
    if (y < 0 || y >= ds1.rows() || x0 < 0 || x0 > cols || out.size() > std::size_t(cols - x0))
        return;
    for (const shownlayer& layer : shown) {
        if (layer.map < 1 || layer.map > maps)
            continue;
        const int strength = std::clamp(layer.strength, 0, 100);
        const cellt* row = ds1.storedcells() +
                           (std::size_t(layer.map - 1) * std::size_t(ds1.rows()) + std::size_t(y)) * std::size_t(cols) +
                           std::size_t(x0);
        for (std::size_t x = 0; x < out.size(); ++x) {
            std::uint32_t word;
            std::memcpy(&word, row[x].props, 4);
            if (word != 0)
                out[x] = blended(out[x], palette[row[x].props[0]], strength);
        }
    }
}
