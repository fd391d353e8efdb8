// The editor state's selection: what the grid's gestures select, the
// selection tools' presses, Select all, Select none and Invert selection,
// the cells selected flipped and turned, and the brush turned. Selecting is
// no step of the history; an edit of the cells selected is one, shown with
// the selection it was made on.
#include <algorithm>
#include <utility>

#include "editorstate.h"
#include "edits/turnstep.h"

void editorstate::select(const gridselection& grid)
{
    const bool alone = grid.area == gridselection::at(grid.current).area;
    std::shared_ptr<const cellselection> shape = grid.shape;
    if (!shape && selection_.shape && (alone || selects(tools_.Tool())))
        shape = selection_.shape;
    selection_ = {grid.current, grid.area, std::move(shape)};
}

// The cells selected, of the map edited's size; none while the current cell
// alone is.
cellselection editorstate::selectedcells() const
{
    return selection_.several() ? selection_.cells(ds1_->columns(), ds1_->rows())
                                : cellselection::none(ds1_->columns(), ds1_->rows());
}

// cells the selection made: its shape with the grid's rectangle the current
// cell alone; no cell, none made.
void editorstate::makeselection(const cellselection& cells)
{
    selection_.area = gridselection::at(selection_.current).area;
    selection_.shape = cells.empty() ? nullptr : std::make_shared<const cellselection>(cells);
}

shown editorstate::showselection() const
{
    shown s;
    s.current = selection_.current;
    s.selection = selection_.area;
    s.shape = selection_.shape;
    s.status = true;
    return s;
}

// Every cell: the grid's rectangle of the whole map, as its own gestures
// select it.
shown editorstate::selectall()
{
    shown s = endpaint();
    selection_.area = {0, 0, std::max(ds1_->columns(), 1) - 1, std::max(ds1_->rows(), 1) - 1};
    selection_.shape = nullptr;
    s.then(showselection());
    s.current.reset();
    return s;
}

shown editorstate::selectnone()
{
    shown s = endpaint();
    makeselection({});
    return s.then(showselection());
}

shown editorstate::invertselection()
{
    shown s = endpaint();
    makeselection(selectedcells().inverse());
    return s.then(showselection());
}

shown editorstate::turn(blockturn how)
{
    shown s = endpaint();
    turnedcells turned = turnstep(*ds1_, maps_.edited(), selectedcells(), how);
    if (turned.step.changes.empty())
        return s;
    const cellrect bounds = turned.after.bounds();
    s.then(record(std::move(turned.step)));
    selection_.current = {bounds.left, bounds.top};
    makeselection(turned.after);
    s.palette = true;
    return s.then(showselection());
}

shown editorstate::turnbrush(blockturn how)
{
    tools_.turnbrush(how);
    shown s;
    s.status = true;
    return s;
}

// A selection tool's left press: the cell pressed current (on the map) and
// in the inspector, and the selection as the tool takes it.
shown editorstate::selectpress(toolbutton button, cellxy pointer, bool shift, bool ctrl)
{
    shown s = endpaint();
    if (button != toolbutton::left)
        return s;
    if (pointer.col >= 0 && pointer.row >= 0 && pointer.col < ds1_->columns() && pointer.row < ds1_->rows())
        selection_.current = pointer;
    selecting_.emplace(tools_.Tool(), *ds1_, maps_.edited(), selectedcells(), modeof(shift, ctrl), pointer);
    makeselection(selecting_->selected());
    s.then(showselection());
    s.inspector = true;
    return s;
}

shown editorstate::selectrelease(toolbutton button, cellxy pointer)
{
    if (!selecting_ || button != toolbutton::left)
        return {};
    selecting_->move(pointer);
    makeselection(selecting_->selected());
    selecting_.reset();
    return showselection();
}

// The mouse lost during a selection tool's press: the selection as it was.
shown editorstate::selectlost()
{
    makeselection(selecting_->before());
    selecting_.reset();
    return showselection();
}
