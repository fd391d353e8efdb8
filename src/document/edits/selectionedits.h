// The edits of the cells selected (cellselection.h), of any shape: Delete,
// Fill selection with brush, and the block that Copy and Cut take. Each edit
// is one step of the history, shown with the selection it was made on.
#pragma once

#include "edits/cellblock.h"
#include "edits/edithistory.h"
#include "format/ds1.h"
#include "select/cellselection.h"

// What the window shows with an edit of selection on map map: the top-left
// cell of its bounding rectangle current, that rectangle the selection, and
// for any other shape than a rectangle its cells as the view's shape.
editview selectionview(int map, const cellselection& selection);

// Delete (and the clearing half of Cut): every cell selected becomes
// 0 0 0 0.
editstep clearselectionstep(ds1t& ds1, int map, const cellselection& selection);

// Edit > Fill selection with brush: every cell selected gets the brush
// repeated from the top-left corner of the selection's bounding rectangle
// (brushpaint.h); a hole of the brush leaves its cell as it is.
editstep brushselectionstep(ds1t& ds1, int map, const cellselection& selection, const cellblock& brush);

// Copy and Cut: the cells of the selection's bounding rectangle as a block,
// a cell the selection leaves out as a hole; an empty block (0 x 0) when
// no cell is selected.
cellblock copyselection(const ds1t& ds1, int map, const cellselection& selection);
