// The selections made by a cell's bytes: the Wand's, the region of cells
// equal to the one clicked that it reaches through their sides
// (4-connected, as the Fill tool's fill), and Same's, every cell of the map
// equal to it. Equal means all four bytes.
#pragma once

#include "format/ds1.h"
#include "select/cellselection.h"

// The Wand clicked on cell (col, row) of map map: a selection of the map's
// size, empty when (col, row) lies outside the map or the map is not one
// the document holds.
cellselection wandcells(const ds1t& ds1, int map, int col, int row);

// Same clicked on cell (col, row): every cell of map map equal to it; empty
// as wandcells is.
cellselection samecells(const ds1t& ds1, int map, int col, int row);
