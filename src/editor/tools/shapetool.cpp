/*
 * Draws a line or an outline anew for each new pointer cell, after rolling the edit back to where
 * it was at the press. The brush is copied at the press, so the shape keeps it to the end.
 */
#include "shapetool.h"

#include <unordered_set>

#include "paint/brushpaint.h"

void shapetool::press(paintedit& edit, toolshare& share, cellxy at, bool)
{
    from_ = at;
    brush_ = share.brush;
    drawn_.reset();
    draw(edit, share, at);
}

void shapetool::move(paintedit& edit, toolshare& share, cellxy at)
{
    draw(edit, share, at);
}

void shapetool::release(paintedit& edit, toolshare& share, cellxy at)
{
    draw(edit, share, at);
    share.lastpainted = at;
}

void shapetool::draw(paintedit& edit, const toolshare&, cellxy to)
{
    // A release on the cell of the last move finds its shape already painted.
    if (drawn_ == to)
        return;
    drawn_ = to;
    edit.rollback();
    const std::vector<cellxy> cells = shape_ == shape::line
                                          ? linecells(from_.col, from_.row, to.col, to.row)
                                          : outlinecells(cellrect::between(from_.col, from_.row, to.col, to.row));
    std::unordered_set<long long> stamped;
    for (const cellxy& c : cells) {
        // With a block brush several neighbouring cells can share one origin, which is stamped
        // once.
        const cellxy origin = stampat(brush_, from_, c);
        if (stamped.insert((long long)origin.col << 32 ^ (unsigned)origin.row).second)
            stamp(edit, brush_, origin);
    }
}
