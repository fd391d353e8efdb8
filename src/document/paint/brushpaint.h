// Painting with a brush: a block of cells (one cell, or a rectangle of them
// picked from a map or the clipboard) that the painting tools, the fills
// and ds1tool give to cells. A brush is repeated from an anchor cell: the
// map's cell (col, row) takes the brush's cell at ((col - anchor.col) mod
// width, (row - anchor.row) mod height).
#pragma once

#include <vector>

#include "edits/cellblock.h"
#include "edits/paintedit.h"
#include "paint/linecells.h"

// A brush of the one cell c.
cellblock onecell(const cellt& c);

// The brush's cell for the map's cell (col, row), the brush repeated from
// anchor.
const cellt& brushcell(const cellblock& brush, cellxy anchor, int col, int row);

// Cell (col, row), inside the map, gets the brush's cell for its place, the
// brush repeated from anchor, unless that is a hole. Whether its bytes
// changed.
bool paintbrushcell(paintedit& edit, const cellblock& brush, cellxy anchor, int col, int row);

// Each of cells, inside the map, gets the brush's cell for its place.
void paintcells(paintedit& edit, const std::vector<cellxy>& cells, const cellblock& brush, cellxy anchor);

// The brush's cells with its top-left cell on at, as far as they lie inside
// the map: one stamp.
void stamp(paintedit& edit, const cellblock& brush, cellxy at);

// The stamp that a stroke paints for a cell it passes: the brush steps by
// its own size from anchor, the stroke's first cell, so the stamp holding
// cell is the one whose top-left cell is anchor plus whole multiples of the
// brush's width and height.
cellxy stampat(const cellblock& brush, cellxy anchor, cellxy cell);

// Edit > Fill selection with brush: every cell of area, clipped at the
// map's edges, gets the brush repeated from area's top-left corner, as one
// step. Shown as editops' fillstep shows a fill: the clipped area's
// top-left cell current and the area selected.
editstep brushareastep(ds1t& ds1, int map, const cellrect& area, const cellblock& brush);
