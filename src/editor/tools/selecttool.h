// The selection tools: Select takes the rectangle from the press's cell to
// the pointer's, which follows the pointer while the button is held; Wand
// the region of cells equal to the one pressed that their sides join, Same
// every cell of the map equal to it (likecells.h). What a tool takes meets
// the cells selected before the press as its mode says (selectmode: a plain
// press replaces them, with Shift it adds to them, with Ctrl it takes away
// from them, with both it keeps the cells in both). A tool changes no cell.
#pragma once

#include "format/ds1.h"
#include "paint/linecells.h"
#include "select/cellselection.h"
#include "toolkind.h"

// The mode of a press with Shift and Ctrl held or not.
constexpr selectmode modeof(bool shift, bool ctrl)
{
    return shift && ctrl ? selectmode::intersect
           : shift       ? selectmode::add
           : ctrl        ? selectmode::subtract
                         : selectmode::replace;
}

class selecttool {
public:
    // A press of tool (one that selects) on cell at of map map of ds1,
    // which must stay as it is until the release; before: the cells
    // selected then, of the map's size.
    selecttool(toolkind tool, const ds1t& ds1, int map, cellselection before, selectmode mode, cellxy at);

    // The pointer on another cell: Select's rectangle to it.
    void move(cellxy at);

    // The cells selected with what the tool took so far, and those selected
    // before the press (where a lost mouse leaves the selection).
    const cellselection& selected() const { return selected_; }
    const cellselection& before() const { return before_; }

private:
    void take(const cellselection& taken);

    toolkind tool_;
    cellxy from_;
    selectmode mode_;
    cellselection before_, selected_;
};
