// The cells a fill gives the brush: the region of cells equal to a clicked
// one that it reaches through sides (4-connected), or every cell of the map
// equal to it; and the fills themselves, as one step of the history each.
// Equal means all four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edits/cellblock.h"
#include "edits/edithistory.h"
#include "edits/paintedit.h"
#include "format/ds1.h"
#include "paint/linecells.h"

// The cells of map map equal to cell (col, row) that it reaches through
// cells equal to it, left, right, up or down, itself among them; in reading
// order (rows top to bottom, each left to right). None when (col, row) lies
// outside the map.
std::vector<cellxy> floodcells(const ds1t& ds1, int map, int col, int row);

// Every cell of map map equal to cell (col, row), in reading order; none
// when it lies outside the map.
std::vector<cellxy> equalcells(const ds1t& ds1, int map, int col, int row);

// The cells of floodcells (every: of equalcells) as marks, one a cell of the
// map, row after row: 1 for each of them, 0 for every other cell; and their
// count. No mark and 0 when (col, row) lies outside the map. The Wand and
// Same select by them (likecells.h).
std::size_t markcells(const ds1t& ds1, int map, int col, int row, bool every, std::vector<std::uint8_t>& mark);

// The Fill tool's click (every: its Shift+click) and ds1tool fill: the cells
// of floodcells (equalcells) get the brush repeated from (col, row), as one
// step with the cells whose bytes changed. The step shows the map with
// (col, row) current and alone selected.
editstep floodstep(ds1t& ds1, int map, int col, int row, const cellblock& brush, bool every = false);

// The same on an edit under way, for the tools.
void fillcells(paintedit& edit, int col, int row, const cellblock& brush, bool every);
