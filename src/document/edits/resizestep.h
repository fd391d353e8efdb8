// The size of every map changed at once, as one step.
#pragma once

#include "edits/edithistory.h"
#include "format/ds1.h"

// Gives every map columns x rows cells; the new cell (x, y) is the old cell
// (x - dx, y - dy) where that lies inside the old map, else 0 0 0 0. The
// step keeps the old size and the old cells that fall outside the new map.
// Undo shows shown, the view it was made in; the step and redo show the same
// map with the selection moved by dx, dy and cut at the new map's edges (the
// one cell nearest to it where none of it is left), the current cell moved
// with it.
//
// columns and rows from 1 to 256, dx and dy from -255 to 255; a value out of
// its range is refused with the error of fields.h that names "Columns",
// "Rows", "Offset X" or "Offset Y", and nothing changes. The same size
// with the offset 0, 0 changes nothing and gives an empty step.
editstep resizestep(ds1t& ds1, int columns, int rows, int dx, int dy, const editview& shown);
