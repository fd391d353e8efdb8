/*
 * Builds a selection by starting again from the one before the press at each take, so a rectangle
 * that shrinks under the pointer leaves no cells behind. Wand and Same take once, in the
 * constructor, and later moves don't change them.
 */
#include "selecttool.h"

#include <utility>

#include "select/likecells.h"

selecttool::selecttool(toolkind tool, const ds1t& ds1, int map, cellselection before, selectmode mode, cellxy at)
    : tool_(tool), from_(at), mode_(mode), before_(std::move(before))
{
    if (tool_ == toolkind::wand)
        take(wandcells(ds1, map, at.col, at.row));
    else if (tool_ == toolkind::same)
        take(samecells(ds1, map, at.col, at.row));
    else
        move(at);
}

void selecttool::move(cellxy at)
{
    if (tool_ == toolkind::select)
        take(cellselection::rectangle(before_.columns(), before_.rows(),
                                      cellrect::between(from_.col, from_.row, at.col, at.row)));
}

void selecttool::take(const cellselection& taken)
{
    selected_ = before_;
    selected_.combine(mode_, taken);
}
