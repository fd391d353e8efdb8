// The drag edit: one cell's four bytes copied onto another of the same map.
#pragma once

#include <cstdint>

#include "format/ds1.h"

// Copies cell(map, downcol, downrow) onto cell(map, upcol, uprow), property 1
// to 4 in order; with move, then clears the source, without comparing the two
// cells (so a cell dropped on itself is cleared). A cell outside the stored
// maps reads as zero and takes no write.
void dragcell(ds1t& ds1, int map, std::uint8_t downcol, std::uint8_t downrow, std::uint8_t upcol, std::uint8_t uprow,
              bool move);
