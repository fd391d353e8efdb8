// The selection on the map edited, and the current cell: the inspector's
// cell, where Paste puts a block's corner and Find starts.
//
// The grid selects a rectangle that holds the current cell, with the mouse
// and the keys; the form tells the editor state (editorstate::select)
// before each operation that reads it. A selection of any shape (the
// Select, Wand and Same tools, Select all, Invert selection) is kept
// beside it as shape, the cells selected, while the grid's rectangle is
// the current cell alone: the current cell moves about without dropping
// it. What acts on the selection reads cells(): the shape, or else the
// rectangle.
#pragma once

#include <memory>

#include "edits/cellblock.h"
#include "paint/linecells.h"
#include "select/cellselection.h"

struct gridselection {
    cellxy current;
    cellrect area;  // holds current
    // The cells selected, of any shape; none when area is the selection.
    std::shared_ptr<const cellselection> shape = {};

    // The current cell alone.
    static gridselection at(cellxy cell) { return {cell, {cell.col, cell.row, cell.col, cell.row}}; }
    // Whether a selection is made: a shape, or more than the current cell
    // in the grid's rectangle. While one is, every tool paints inside it
    // only, and Find's "the selection" is offered.
    bool several() const { return shape || area.left != area.right || area.top != area.bottom; }
    // The corner of the area farthest from the current cell (the current
    // cell itself when it alone is selected): where Space's press ends.
    cellxy farcorner() const
    {
        return {current.col - area.left <= area.right - current.col ? area.right : area.left,
                current.row - area.top <= area.bottom - current.row ? area.bottom : area.top};
    }
    // The cells selected, of a map of columns x rows cells: the shape, or
    // the area as far as it lies on the map.
    cellselection cells(int columns, int rows) const
    {
        return shape ? *shape : cellselection::rectangle(columns, rows, area);
    }
    // The rectangle round the cells selected.
    cellrect bounds() const { return shape ? shape->bounds() : area; }

    friend bool operator==(const gridselection& a, const gridselection& b)
    {
        return a.current == b.current && a.area == b.area && !a.shape == !b.shape && (!a.shape || *a.shape == *b.shape);
    }
};
