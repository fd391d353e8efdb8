/*
 * Copies before it clears, since a move that cleared the source first would copy zeros.
 */
#include "edits/dragedit.h"

void dragcell(ds1t& ds1, int map, std::uint8_t downcol, std::uint8_t downrow, std::uint8_t upcol, std::uint8_t uprow,
              bool move)
{
    ds1.setcell(map, upcol, uprow, ds1.cell(map, downcol, downrow));
    if (move)
        ds1.setcell(map, downcol, downrow, cellt{});
}
