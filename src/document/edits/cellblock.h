// Rectangles of cells and the cells they hold, for the area edits and the
// clipboard.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "format/ds1.h"

// A rectangle of cells of one map, both corners included; left <= right and
// top <= bottom.
struct cellrect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // The rectangle with corners (col1, row1) and (col2, row2), in any order.
    static cellrect between(int col1, int row1, int col2, int row2)
    {
        return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2)};
    }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    bool operator==(const cellrect&) const = default;
};

// The cells of a rectangle, row after row: copied out of a map, or read from
// the block text (blocktext.h). At least one cell, at most ds1t::maxside on
// each side. A block copied from a selection of another shape has holes
// where its rectangle holds cells that were not selected: a hole leaves the
// cell it is pasted or painted on as it is (its entry in cells is 0 0 0 0).
struct cellblock {
    int width = 0, height = 0;
    std::vector<cellt> cells;  // width x height, cells[y * width + x]
    // empty when the block has no hole; else width x height, as cells
    std::vector<bool> holes = {};

    const cellt& at(int x, int y) const { return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    bool hole(int x, int y) const
    {
        return !holes.empty() && holes[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};
