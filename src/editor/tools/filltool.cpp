/*
 * The whole fill happens at the press, from the shared brush.
 */
#include "filltool.h"

#include "paint/floodfill.h"

void filltool::press(paintedit& edit, toolshare& share, cellxy at, bool shift)
{
    fillcells(edit, at.col, at.row, share.brush, shift);
}
