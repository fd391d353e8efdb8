// The cells of a line and of a rectangle's outline, as the painting tools
// and ds1tool's draw give them the brush. Places may lie outside any map:
// whoever paints them clips them at the map's edges.
#pragma once

#include <vector>

#include "edits/cellblock.h"

// A cell's place on a map, column and row from 0; either may lie outside it.
struct cellxy {
    int col = 0, row = 0;
    bool operator==(const cellxy&) const = default;
};

// The line from (col1, row1) to (col2, row2): with dx = col2 - col1,
// dy = row2 - row1 and n = max(|dx|, |dy|), the n + 1 cells
// (col1 + round(i * dx / n), row1 + round(i * dy / n)) for i = 0 to n, in
// that order, halves rounded away from zero; the one cell (col1, row1) when
// n is 0. No cell comes twice, and each is a neighbour (sideways or
// diagonally) of the one before.
std::vector<cellxy> linecells(int col1, int row1, int col2, int row2);

// The outline of a rectangle: its top row left to right, then its right
// column, bottom row and left column, each cell once (a rectangle one cell
// wide or high is all outline).
std::vector<cellxy> outlinecells(const cellrect& r);
