/*
 * Sweeps the marks row by row, extending or closing the rectangles that reach the row above, so
 * each marked cell lands in exactly one.
 */
#include "merge/conflictcells.h"

#include <algorithm>

conflictcells::conflictcells(int columns, int rows)
    : columns_(columns), rows_(rows), marked_(std::size_t(columns) * std::size_t(rows))
{
}

std::vector<cellrectangle> conflictcells::rectangles() const
{
    std::vector<cellrectangle> done, open, next;  // open: those that reach the row before, by column
    // The extra pass at y == rows_ finds no runs and so closes the rectangles still open at the
    // last row.
    for (int y = 0; y <= rows_; ++y) {
        next.clear();
        std::size_t k = 0;  // the open rectangles before the run's column are done
        for (int x = 0; y < rows_ && x < columns_;) {
            if (!marked_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < columns_ && marked_[std::size_t(y) * std::size_t(columns_) + std::size_t(end + 1)])
                ++end;
            for (; k < open.size() && open[k].col < x; ++k)
                done.push_back(open[k]);
            // Both ends must match: a run 2 to 4 under 2 to 5 starts a new rectangle.
            if (k < open.size() && open[k].col == x && open[k].col2 == end) {
                next.push_back(open[k++]);
                next.back().row2 = y;
            } else {
                next.push_back({x, y, end, y});
            }
            x = end + 1;
        }
        for (; k < open.size(); ++k)
            done.push_back(open[k]);
        open.swap(next);
    }
    // Rectangles were added as they closed, so a tall one can follow others that began below it.
    std::sort(done.begin(), done.end(), [](const cellrectangle& a, const cellrectangle& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    return done;
}
