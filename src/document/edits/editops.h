// The area edits: a rectangle filled with one cell or cleared, a block
// pasted, a rectangle copied out. Each edit works on one map, clipped at its
// edges, and returns the step that the history records (edithistory.h),
// with the cells whose bytes it changed (none when it changed nothing, or
// when nothing of it lies inside the map).
#pragma once

#include "edits/cellblock.h"
#include "edits/edithistory.h"
#include "format/ds1.h"

// Every cell of area, clipped at the map's edges, gets value. The step's
// target cell is the clipped area's top-left corner, its selection the
// clipped area (area itself when none of it lies inside the map).
editstep fillstep(ds1t& ds1, int map, const cellrect& area, const cellt& value);

// Every cell of area, clipped at the map's edges, becomes 0 0 0 0; the step
// as fillstep's.
editstep clearstep(ds1t& ds1, int map, const cellrect& area);

// The block's cells written with its top-left corner on (col, row), as much
// of it as lies inside the map; the map's cell under a hole of the block is
// left as it is. The step's target cell is (col, row), its
// selection the cells written (only (col, row) when none is).
editstep pastestep(ds1t& ds1, int map, int col, int row, const cellblock& block);

// The clipboard's paste onto the grid: a block of one cell fills selection
// when selection holds more than one cell; any other block is pasted with
// its top-left corner on the current cell (col, row). Either way the step's
// target cell is the edit's top-left cell and its selection is selection,
// the one the paste was made on.
editstep pasteonto(ds1t& ds1, int map, const cellrect& selection, int col, int row, const cellblock& block);

// The cells of area, clipped at the map's edges, as a block; an empty block
// (0 x 0) when none of area lies inside the map.
cellblock copyout(const ds1t& ds1, int map, const cellrect& area);
