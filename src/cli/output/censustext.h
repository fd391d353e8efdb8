// The lines that ds1tool stats prints: COUNT<TAB>VALUE a line, the value a
// cell's hex digits, or one byte in decimal.
#pragma once

#include <string>
#include <vector>

#include "search/cellsearch.h"

// The entries' lines; prop 0 for whole cells, 1 to 4 for that byte.
std::string censuslines(const std::vector<censusentry>& entries, int prop);

// The census of map L of ds1 as lines.
std::string censuslines(const ds1t& ds1, int map, int prop);

// The census of every map of ds1, each after its line "map N".
std::string everymapcensus(const ds1t& ds1, int prop);
