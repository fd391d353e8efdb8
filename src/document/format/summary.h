// The load summary: the lines shown after a map file is loaded.
#pragma once

#include <string>
#include <vector>

#include "format/ds1.h"

// "Filetype: ", "Xsize: ", "Ysize: ", "Act: ", "Tilesnum: ", one
// "Tilename: " per name, "Object maps: N Floor maps: M". The names stay
// Windows-1252 byte strings; the rest is ASCII.
std::vector<std::string> summarylines(const ds1t& ds1);
