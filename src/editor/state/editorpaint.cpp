// The editor state's tools: the tool in use and the brush, and the grid's
// presses, moves and releases, each edit that ends one step of the history.
#include "editorstate.h"

#include <optional>
#include <utility>

#include "edits/edithistory.h"
#include "edits/selectionedits.h"
#include "paint/brushpaint.h"

shown editorstate::choosetool(toolkind tool)
{
    // (a selection under way is taken back first)
    shown s = selecting_ ? selectlost() : shown{};
    s.then(paintstep(tools_.Tool(tool)));
    return s.then(changedcells());
}

shown editorstate::brush(cellblock block)
{
    try {
        tools_.Brush(std::move(block));
    } catch (...) {
        return refused();
    }
    shown s;
    s.status = true;
    return s;
}

shown editorstate::brushfromtext(const std::string& text)
{
    cellblock block;
    if (shown refusal = readtext(text, block); refusal.error)
        return refusal;
    return brush(std::move(block));
}

shown editorstate::fillwithbrush()
{
    shown s = endpaint();
    if (selection_.shape)
        return s.then(record(brushselectionstep(*ds1_, maps_.edited(), *selection_.shape, tools_.Brush())));
    return s.then(record(brushareastep(*ds1_, maps_.edited(), selection_.area, tools_.Brush())));
}

shown editorstate::press(toolbutton button, cellxy pointer, bool shift, bool ctrl)
{
    if (!tools_.Points()) {
        dragfrom_ = selection_.current;
        return {};
    }
    if (selects(tools_.Tool()))
        return selectpress(button, pointer, shift, ctrl);
    // while a selection is made, the tools paint inside it only
    const std::optional<cellselection> mask = selection_.several() ? std::optional(selectedcells()) : std::nullopt;
    shown s = paintstep(tools_.press(*ds1_, maps_.edited(), button, pointer, shift, view(), mask ? &*mask : nullptr));
    return s.then(changedcells());
}

shown editorstate::move(cellxy pointer)
{
    shown s;
    if (tools_.Busy()) {
        tools_.move(pointer);
        s = changedcells();
    } else if (selecting_) {
        selecting_->move(pointer);
        makeselection(selecting_->selected());
        s = showselection();
        s.current.reset();
    }
    s.status = true;
    return s;
}

shown editorstate::release(toolbutton button, cellxy pointer, bool shifted, bool move)
{
    if (selects(tools_.Tool()))
        return selectrelease(button, pointer);
    if (tools_.Paints()) {
        editstep step = tools_.release(button, pointer);
        shown s = changedcells();
        return s.then(paintstep(std::move(step)));
    }
    // a press and release with Shift held select cells and edit none
    if (shifted)
        return {};
    const cellxy up = selection_.current;
    editstep step = dragstep(*ds1_, maps_.edited(), std::uint8_t(dragfrom_.col), std::uint8_t(dragfrom_.row),
                             std::uint8_t(up.col), std::uint8_t(up.row), move);
    // the cells selected at the release: after a left press the release's
    // cell alone, after a right or middle press those selected before it
    step.selection = selection_.area;
    step.shape = selection_.shape;
    saved_.record(history_, std::move(step));
    shown s;
    s.allcells = true;
    return s;
}

shown editorstate::lost()
{
    shown s = selecting_ ? selectlost() : shown{};
    s.then(paintstep(tools_.lost()));
    return s.then(changedcells());
}

shown editorstate::endpaint()
{
    return tools_.Busy() || selecting_ ? lost() : shown{};
}

shown editorstate::applytool(bool shift, bool ctrl)
{
    if (!tools_.Points())
        return {};
    shown s = endpaint();
    const cellxy from = selection_.current, to = selection_.farcorner();
    if (selects(tools_.Tool())) {
        s.then(selectpress(toolbutton::left, from, shift, ctrl));
        return s.then(selectrelease(toolbutton::left, to));
    }
    s.then(press(toolbutton::left, from, shift));
    tools_.move(to);
    editstep step = tools_.release(toolbutton::left, to);
    s.then(changedcells());
    return s.then(paintstep(std::move(step)));
}

// An edit of a painting tool that ended: one step of the history, the
// palette and the inspector as the cells are now.
shown editorstate::paintstep(editstep step)
{
    shown s;
    if (!step.changes.empty()) {
        saved_.record(history_, std::move(step));
        s.palette = true;
        s.inspector = true;
    }
    s.status = true;
    return s;
}

// The cells that the edits changed since the last look, to draw anew.
shown editorstate::changedcells()
{
    shown s;
    s.cells = tools_.takechanged();
    return s;
}
