/*
 * Gives map cells the cells of a brush, skipping the brush's holes. Fills of a list or an area go
 * cell by cell through paintbrushcell, which wraps the distance from an anchor into the brush,
 * while stamp lays the brush down once without wrapping. Cells are written through paintedit's
 * paint, and brushareastep also opens and finishes the edit.
 */
#include "paint/brushpaint.h"

#include <algorithm>

namespace {

// a mod n for n > 0: from 0 to n - 1, also for a below 0
int wrapped(long long a, int n)
{
    // The remainder takes the sign of a, so a negative one is moved up by n: -1 with n = 3 leaves
    // -1, which becomes 2.
    const long long r = a % n;
    return int(r < 0 ? r + n : r);
}

}  // namespace

cellblock onecell(const cellt& c)
{
    return {1, 1, {c}};
}

const cellt& brushcell(const cellblock& brush, cellxy anchor, int col, int row)
{
    return brush.at(wrapped((long long)col - anchor.col, brush.width),
                    wrapped((long long)row - anchor.row, brush.height));
}

bool paintbrushcell(paintedit& edit, const cellblock& brush, cellxy anchor, int col, int row)
{
    const int x = wrapped((long long)col - anchor.col, brush.width);
    const int y = wrapped((long long)row - anchor.row, brush.height);
    return !brush.hole(x, y) && edit.paint(col, row, brush.at(x, y));
}

void paintcells(paintedit& edit, const std::vector<cellxy>& cells, const cellblock& brush, cellxy anchor)
{
    for (const cellxy& c : cells)
        paintbrushcell(edit, brush, anchor, c.col, c.row);
}

void stamp(paintedit& edit, const cellblock& brush, cellxy at)
{
    const ds1t& d = edit.document();
    // only the part inside the map is walked, however large the brush
    const int x0 = std::max(0, at.col), y0 = std::max(0, at.row);
    // Summed as long long, since a place far to the right plus the width can pass the largest int.
    const long long x1 = std::min<long long>(d.columns(), (long long)at.col + brush.width);
    const long long y1 = std::min<long long>(d.rows(), (long long)at.row + brush.height);
    for (long long y = y0; y < y1; ++y)
        for (long long x = x0; x < x1; ++x)
            if (!brush.hole(int(x - at.col), int(y - at.row)))
                edit.paint(int(x), int(y), brush.at(int(x - at.col), int(y - at.row)));
}

cellxy stampat(const cellblock& brush, cellxy anchor, cellxy cell)
{
    const long long dx = (long long)cell.col - anchor.col, dy = (long long)cell.row - anchor.row;
    // Before the anchor this still steps back by whole brushes: anchor column 2, width 3 and cell
    // column 0 give dx = -2, wrapped to 1, so the stamp starts at column -1.
    return {int(cell.col - wrapped(dx, brush.width)), int(cell.row - wrapped(dy, brush.height))};
}

editstep brushareastep(ds1t& ds1, int map, const cellrect& area, const cellblock& brush)
{
    const cellrect inside{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, ds1.columns() - 1),
                          std::min(area.bottom, ds1.rows() - 1)};
    const bool empty = inside.right < inside.left || inside.bottom < inside.top;
    paintedit edit(ds1, map);
    // The brush hangs on area's own corner, not the clipped one, so clipping does not shift the
    // pattern: with left = -1 and a brush 2 wide, column 0 gets brush column 1.
    for (int y = inside.top; !empty && y <= inside.bottom; ++y)
        for (int x = inside.left; x <= inside.right; ++x)
            paintbrushcell(edit, brush, {area.left, area.top}, x, y);
    const cellrect shown = empty ? area : inside;
    return edit.finish({map, shown.left, shown.top, shown});
}
