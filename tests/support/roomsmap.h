#pragma once
// The map that the painting tests of both windows paint: two maps of 12 x
// 10 cells, map 1 a room of 0 cells inside a ring of 120 with a wall of 130
// down column 6 from row 3; map 2 cells of 200 + x.
#include <cstdint>

#include "ds1builder.h"

inline ds1builder rooms()
{
    ds1builder b;
    b.xsize = 11;
    b.ysize = 9;
    b.objmaps = 0;
    b.floormaps = 1;
    b.prop = [](int L, int x, int y, int k) {
        if (L == 2)
            return std::uint8_t(k == 0 ? 200 + x : 0);
        if (k != 0)
            return std::uint8_t(0);
        if (x == 0 || y == 0 || x == 11 || y == 9)
            return std::uint8_t(120);
        return std::uint8_t(x == 6 && y >= 3 ? 130 : 0);
    };
    return b;
}
