/*
 * Paints a stroke as a chain of lines: the press sets the brush and the starting cell, and each
 * later call goes on from last_. Origins already stamped in the stroke are left out, however often
 * the pointer crosses them.
 */
#include "brushtool.h"

#include "paint/brushpaint.h"

namespace {

// The unsigned cast keeps a negative row out of the column's half: column 1, row -1 gives
// 0x1FFFFFFFF.
long long key(cellxy c)
{
    return (long long)c.col << 32 ^ (unsigned)c.row;
}

}  // namespace

void brushtool::press(paintedit& edit, toolshare& share, cellxy at, bool shift)
{
    brush_ = eraser_ ? cellblock{share.brush.width, share.brush.height,
                                 std::vector<cellt>(share.brush.cells.size(), cellt{})}
                     : share.brush;
    stamped_.clear();
    const bool line = shift && share.lastpainted;
    anchor_ = last_ = line ? *share.lastpainted : at;
    along(edit, share, at, true);
}

void brushtool::move(paintedit& edit, toolshare& share, cellxy at)
{
    along(edit, share, at, false);
}

void brushtool::release(paintedit& edit, toolshare& share, cellxy at)
{
    along(edit, share, at, false);
    share.lastpainted = last_;
}

void brushtool::along(paintedit& edit, const toolshare&, cellxy to, bool first)
{
    const std::vector<cellxy> cells = linecells(last_.col, last_.row, to.col, to.row);
    // Past the press, cell 0 is where the previous line ended.
    for (std::size_t i = first ? 0 : 1; i < cells.size(); ++i) {
        const cellxy origin = stampat(brush_, anchor_, cells[i]);
        if (stamped_.insert(key(origin)).second)
            stamp(edit, brush_, origin);
    }
    last_ = to;
}
