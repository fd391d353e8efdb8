#pragma once
// The map that the selection and layers tests of both windows use: three
// maps of 40 x 30 cells. Map 1: a room of 40 (columns 2 to 9, rows 2 to 6,
// but its top right corner: columns 7 to 9 of rows 2 and 3, 34 cells) and
// apart from it a wall of 40 down column 5 from row 10 to 20, no cell
// of 0 0 0 0 left of column 30 and none other at the right of it, the rest
// 100 to 104 so that no two neighbours are alike; map 2 all 60; map 3 70
// right of column 29, 0 0 0 0 elsewhere.
#include <cstdint>

#include "ds1builder.h"

inline ds1builder layersmap()
{
    ds1builder b;
    b.xsize = 39;
    b.ysize = 29;
    b.objmaps = 1;
    b.floormaps = 0;
    b.prop = [](int L, int x, int y, int k) {
        if (k != 0)
            return std::uint8_t(0);
        if (L == 2)
            return std::uint8_t(60);
        if (L == 3)
            return std::uint8_t(x >= 30 ? 70 : 0);
        if (x >= 30)
            return std::uint8_t(0);
        const bool room = x >= 2 && x <= 9 && y >= 2 && y <= 6 && !(x >= 7 && y <= 3);
        const bool wall = x == 5 && y >= 10 && y <= 20;
        return std::uint8_t(room || wall ? 40 : 100 + (x + y) % 5);
    };
    return b;
}
