/*
 * Copies a cell's four bytes onto another cell of the same map and, for a move, zeroes the source
 * afterwards, so a cell dropped on itself ends as zeros.
 */
#include "dragedit.h"

void dragcell(ds1t& ds1, int map, std::uint8_t downcol, std::uint8_t downrow,
              std::uint8_t upcol, std::uint8_t uprow, bool move)
{
    cellt& up = ds1.cell(map, upcol, uprow);
    cellt& down = ds1.cell(map, downcol, downrow);
    for (int k = 0; k < 4; ++k)
        up.props[k] = down.props[k];
    if (move)
        for (int k = 0; k < 4; ++k)
            down.props[k] = 0;
}
