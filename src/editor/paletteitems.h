// The palette's items: an entry of the census of the map edited (a cell's
// four bytes and how many cells have them) as the list shows it, "A 152 0
// 0 0: 3 cells", its colour, and the cell it is (the brush a click on it
// makes).
#pragma once

#include <cstdint>
#include <string>

#include "format/ds1.h"
#include "search/cellsearch.h"

std::string paletteitem(const censusentry& entry);
// 0xRRGGBB
std::uint32_t palettecolour(const censusentry& entry);
cellt palettecell(const censusentry& entry);
