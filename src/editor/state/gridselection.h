// The grid's selection on the map edited, and the current cell among it:
// the inspector's cell, where Paste puts a block's corner and Find starts.
//
// Today the selected cells are one rectangle, as the grid selects them
// with the mouse and the keys; the grid's gestures make it and the form
// tells the editor state (editorstate::select) before each operation that
// reads it. A selection of any shape keeps area as the rectangle round its
// cells and adds which of them are selected beside it, so that what reads
// only area (a copy, a clear, the status bar's size) keeps working.
#pragma once

#include "edits/cellblock.h"
#include "paint/linecells.h"

struct gridselection {
    cellxy current;
    cellrect area;  // holds current

    // The current cell alone.
    static gridselection at(cellxy cell) { return {cell, {cell.col, cell.row, cell.col, cell.row}}; }
    // Whether more than the current cell is selected.
    bool several() const { return area.left != area.right || area.top != area.bottom; }
    // The corner of the area farthest from the current cell (the current
    // cell itself when it alone is selected): where Space's press ends.
    cellxy farcorner() const
    {
        return {current.col - area.left <= area.right - current.col ? area.right : area.left,
                current.row - area.top <= area.bottom - current.row ? area.bottom : area.top};
    }
    bool operator==(const gridselection&) const = default;
};
