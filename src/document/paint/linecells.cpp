/*
 * Lists the cells of a straight line and of a rectangle's border, in drawing order and without
 * regard to any map's size.
 */
#include "paint/linecells.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// num / den (den > 0) rounded to the nearest, halves away from zero.
std::int64_t rounded(std::int64_t num, std::int64_t den)
{
    // Division truncates toward zero, so a negative num is rounded as its positive mirror: 3 / 2
    // gives 8 / 4 = 2, and -3 / 2 gives -2.
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

}  // namespace

std::vector<cellxy> linecells(int col1, int row1, int col2, int row2)
{
    const std::int64_t dx = std::int64_t(col2) - col1, dy = std::int64_t(row2) - row1;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    std::vector<cellxy> cells;
    cells.reserve(std::size_t(n) + 1);
    // Placed before the loop so that n = 0 never divides. From (0, 0) to (4, 2) the rows run 0, 1,
    // 1, 2, 2.
    cells.push_back({col1, row1});
    for (std::int64_t i = 1; i <= n; ++i)
        cells.push_back({int(col1 + rounded(i * dx, n)), int(row1 + rounded(i * dy, n))});
    return cells;
}

std::vector<cellxy> outlinecells(const cellrect& r)
{
    std::vector<cellxy> cells;
    for (int x = r.left; x <= r.right; ++x)
        cells.push_back({x, r.top});
    for (int y = r.top + 1; y <= r.bottom; ++y)
        cells.push_back({r.right, y});
    // With a single row the bottom is the top, already listed; the test for the left column does
    // the same for a single column.
    if (r.bottom > r.top)
        for (int x = r.right - 1; x >= r.left; --x)
            cells.push_back({x, r.bottom});
    if (r.right > r.left)
        for (int y = r.bottom - 1; y > r.top; --y)
            cells.push_back({r.left, y});
    return cells;
}
