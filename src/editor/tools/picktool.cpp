/*
 * Keeps the press's cell and at the release copies the rectangle between the two cells into the
 * shared brush, which stays as it was if nothing was copied.
 */
#include "picktool.h"

#include <algorithm>

#include "edits/editops.h"

void picktool::press(paintedit&, toolshare&, cellxy at, bool)
{
    from_ = at;
}

void picktool::release(paintedit& edit, toolshare& share, cellxy at)
{
    const ds1t& ds1 = edit.document();
    if (edit.map() < 1 || edit.map() > std::min(ds1.maplayers(), ds1t::maxmaps))
        return;
    cellblock block = copyout(ds1, edit.map(), cellrect::between(from_.col, from_.row, at.col, at.row));
    if (!block.cells.empty())
        share.brush = std::move(block);
}
