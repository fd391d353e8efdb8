#include "edits/editops.h"

#include <algorithm>
#include <cstring>

namespace {

// area's cells that lie inside the map; empty (right < left or bottom < top)
// when none does.
cellrect clipped(const ds1t& ds1, const cellrect& area)
{
    return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, ds1.columns() - 1),
            std::min(area.bottom, ds1.rows() - 1)};
}

bool empty(const cellrect& r)
{
    return r.right < r.left || r.bottom < r.top;
}

// Gives each cell of area (inside the map) the cell that value(x, y) points
// to for its place in area (none: the cell is left as it is), and records
// the cells whose bytes changed.
template <class value_t>
void writeall(ds1t& ds1, editstep& step, const cellrect& area, value_t value)
{
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            const cellt* to = value(x - area.left, y - area.top);
            if (!to)
                continue;
            const cellt before = ds1.cell(step.map, x, y);
            ds1.setcell(step.map, x, y, *to);
            const cellt after = ds1.cell(step.map, x, y);
            if (std::memcmp(before.props, after.props, sizeof before.props) != 0)
                step.changes.push_back({step.map, x, y, before, after});
        }
}

}  // namespace

editstep fillstep(ds1t& ds1, int map, const cellrect& area, const cellt& value)
{
    const cellrect inside = clipped(ds1, area);
    editstep step;
    step.map = map;
    step.selection = empty(inside) ? area : inside;
    step.col = step.selection.left;
    step.row = step.selection.top;
    if (!empty(inside))
        writeall(ds1, step, inside, [&](int, int) { return &value; });
    return step;
}

editstep clearstep(ds1t& ds1, int map, const cellrect& area)
{
    return fillstep(ds1, map, area, cellt{});
}

editstep pastestep(ds1t& ds1, int map, int col, int row, const cellblock& block)
{
    // (beyond the map's last column or row nothing is written, and the
    // block's far corner is not worked out)
    const bool within = block.width > 0 && block.height > 0 && col < ds1.columns() && row < ds1.rows();
    const cellrect inside =
        within ? clipped(ds1, {col, row, col + block.width - 1, row + block.height - 1}) : cellrect{0, 0, -1, -1};
    editstep step;
    step.map = map;
    step.col = col;
    step.row = row;
    step.selection = empty(inside) ? cellrect{col, row, col, row} : inside;
    if (!empty(inside))
        writeall(ds1, step, inside, [&](int x, int y) {
            const int bx = inside.left - col + x, by = inside.top - row + y;
            return block.hole(bx, by) ? nullptr : &block.at(bx, by);
        });
    return step;
}

editstep pasteonto(ds1t& ds1, int map, const cellrect& selection, int col, int row, const cellblock& block)
{
    const bool fill = block.width == 1 && block.height == 1 && (selection.width() > 1 || selection.height() > 1);
    // a block of one hole leaves every cell as it is
    editstep step = !fill              ? pastestep(ds1, map, col, row, block)
                    : block.hole(0, 0) ? emptystep({map, selection.left, selection.top, selection})
                                       : fillstep(ds1, map, selection, block.cells[0]);
    step.selection = selection;
    return step;
}

cellblock copyout(const ds1t& ds1, int map, const cellrect& area)
{
    const cellrect inside = clipped(ds1, area);
    cellblock block;
    if (empty(inside))
        return block;
    block.width = inside.width();
    block.height = inside.height();
    block.cells.reserve(std::size_t(block.width) * std::size_t(block.height));
    for (int y = inside.top; y <= inside.bottom; ++y)
        for (int x = inside.left; x <= inside.right; ++x)
            block.cells.push_back(ds1.cell(map, x, y));
    return block;
}
