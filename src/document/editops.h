// The area edits: a rectangle filled with one cell or cleared, a block
// pasted, a rectangle copied out. Each edit works on one map, clipped at its
// edges, and returns the step that the history records (edithistory.h),
// with the cells whose bytes it changed.
#pragma once

#include "cellblock.h"
#include "ds1.h"
#include "edithistory.h"

// Every cell of area, clipped at the map's edges, gets value. The step's
// target cell is the area's top-left corner, its selection the area.
editstep fillstep(ds1t& ds1, int map, const cellrect& area, const cellt& value);

// Every cell of area, clipped at the map's edges, becomes 0 0 0 0.
editstep clearstep(ds1t& ds1, int map, const cellrect& area);

// The block's cells written with its top-left corner on (col, row), as much
// of it as lies inside the map. The step's target cell is (col, row), its
// selection the cells written.
editstep pastestep(ds1t& ds1, int map, int col, int row, const cellblock& block);

// The cells of area, clipped at the map's edges, as a block.
cellblock copyout(const ds1t& ds1, int map, const cellrect& area);
