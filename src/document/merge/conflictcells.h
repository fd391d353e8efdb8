// The conflicting cells of one map, gathered into rectangles so that a map
// whose every cell conflicts is reported once, not cell by cell.
#pragma once

#include <vector>

struct cellrectangle {
    int col, row, col2, row2;  // corners, inclusive
};

class conflictcells {
public:
    conflictcells(int columns, int rows);

    void mark(int x, int y) { marked_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)] = true; }

    // The marked cells as rectangles: each run of marked cells along a row,
    // joined with the same run (the same first and last column) in the rows
    // right below it; in reading order of their first cells.
    std::vector<cellrectangle> rectangles() const;

private:
    int columns_, rows_;
    std::vector<bool> marked_;
};
