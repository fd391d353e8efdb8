// Edit > Flip horizontally, Flip vertically, Rotate clockwise and Rotate
// anticlockwise, and ds1tool's flip and rotate: the cells selected turned
// within their bounding rectangle, as one step of the history.
//
// The selection's bounding rectangle is taken up as a block, the cells the
// selection leaves out as holes (as Copy takes it), and turned
// (blockturn.h); every selected cell becomes 0 0 0 0; then the turned block
// is put down with its top-left corner on the rectangle's top-left corner,
// as far as it lies inside the map, each hole leaving the cell beneath it
// as it is. So a rectangle flipped, or a square turned, keeps its cells; a
// rectangle of W x H cells turned a quarter lies on H x W cells from the
// same top-left corner, clipped at the map's edges, and those of its old
// cells that it no longer covers are 0 0 0 0. A selection of another shape
// moves each of its cells to its turned place in the turned rectangle: a
// cell there that the selection left out is written over when a selected
// cell lands on it, a selected cell that none lands on becomes 0 0 0 0, and
// a cell neither selected nor landed on is left as it is.
#pragma once

#include "edits/blockturn.h"
#include "edits/edithistory.h"
#include "format/ds1.h"
#include "select/cellselection.h"

struct turnedcells {
    editstep step;        // shown with the selection it was made on (selectionview)
    cellselection after;  // the cells selected after it: where the selected cells landed
};

// The turn of selection's cells on map map; no change and no cell selected
// after it when none is selected.
turnedcells turnstep(ds1t& ds1, int map, const cellselection& selection, blockturn turn);
