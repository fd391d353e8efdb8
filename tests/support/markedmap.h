#pragma once
// The map that the find and replace tests of both windows search: three maps
// of 10 x 8 cells, each cell 1 2 3 4 but four: 152 0 0 0 at map 2 (3, 0)
// and (5, 5), 152 1 0 0 at map 2 (9, 7), 152 0 9 0 at map 3 (0, 7).
#include <cstdint>

#include "ds1builder.h"

inline ds1builder markedmap()
{
    ds1builder b;
    b.xsize = 9;
    b.ysize = 7;
    b.objmaps = 1;
    b.prop = [](int L, int x, int y, int k) -> std::uint8_t {
        const bool mark = (L == 2 && ((x == 3 && y == 0) || (x == 5 && y == 5) || (x == 9 && y == 7))) ||
                          (L == 3 && x == 0 && y == 7);
        if (!mark)
            return std::uint8_t(k + 1);
        if (k == 0)
            return 152;
        return std::uint8_t((L == 3 && k == 2) ? 9 : (L == 2 && x == 9 && k == 1) ? 1 : 0);
    };
    return b;
}
