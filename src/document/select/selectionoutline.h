// The outline of a selection, as the window draws it: the lines of the grid
// that lie between a selected cell and one that is not selected (or the
// map's edge), each as long as it runs straight.
#pragma once

#include <vector>

#include "select/cellselection.h"

// A line of the grid from corner (x, y) to corner (x2, y2): across, y == y2
// and x < x2, or down, x == x2 and y < y2. Corner (x, y) is the top-left
// corner of cell (x, y); the map of columns x rows cells has corners (0, 0)
// to (columns, rows).
struct outlineline {
    int x = 0, y = 0, x2 = 0, y2 = 0;
    bool operator==(const outlineline&) const = default;
};

// The selection's outline: the lines across, top to bottom and each row of
// them left to right, then the lines down, left to right and each column of
// them top to bottom. Two lines meet at most at a corner; none for an empty
// selection, four for a rectangle.
std::vector<outlineline> selectionoutline(const cellselection& selection);
