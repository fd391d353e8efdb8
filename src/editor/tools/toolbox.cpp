/*
 * Runs one edit at a time: a press makes a tool object and an edit, moves and the release feed
 * them, and end turns the edit into a step and drops both. The two pointers are set and reset
 * together, so testing edit_ is enough to know that painting_ is there. Changed cells outlive
 * their edit in changed_ until takechanged collects them.
 */
#include "toolbox.h"

#include <stdexcept>
#include <utility>

#include "brushtool.h"
#include "filltool.h"
#include "paint/brushpaint.h"
#include "picktool.h"
#include "shapetool.h"

namespace {

std::unique_ptr<painttool> maketool(toolkind kind)
{
    switch (kind) {
    case toolkind::brush:
        return std::make_unique<brushtool>(false);
    case toolkind::eraser:
        return std::make_unique<brushtool>(true);
    case toolkind::line:
        return std::make_unique<shapetool>(shapetool::shape::line);
    case toolkind::rectangle:
        return std::make_unique<shapetool>(shapetool::shape::rectangle);
    case toolkind::fill:
        return std::make_unique<filltool>();
    case toolkind::pick:
        return std::make_unique<picktool>();
    case toolkind::drag:
    case toolkind::select:
    case toolkind::wand:
    case toolkind::same:
        break;
    }
    // The tools that don't paint have no object; press returns before asking for one.
    return nullptr;
}

}  // namespace

toolbox::toolbox()
{
    share_.brush = onecell(cellt{{152, 0, 0, 0}});
}

editstep toolbox::Tool(toolkind tool)
{
    editstep step = end(true);
    tool_ = tool;
    return step;
}

void toolbox::Brush(cellblock brush)
{
    // The sizes are widened before they are multiplied, so a large block can't overflow int.
    if (brush.width < 1 || brush.height < 1 ||
        brush.cells.size() != std::size_t(brush.width) * std::size_t(brush.height))
        throw std::invalid_argument("a brush of no cells");
    share_.brush = std::move(brush);
}

editstep toolbox::press(ds1t& ds1, int map, toolbutton button, cellxy at, bool shift, const editview& view,
                        const cellselection* mask)
{
    // The old edit ends first, since its tool, view and button are replaced below. Its step is
    // returned even when this press starts nothing.
    editstep ended = end(true);
    const bool picks = button == toolbutton::right || tool_ == toolkind::pick;
    if (!Paints() || button == toolbutton::middle)
        return ended;
    painting_ = maketool(picks ? toolkind::pick : tool_);
    edit_ = std::make_unique<paintedit>(ds1, map);
    if (mask)
        edit_->clipto(*mask);
    button_ = button;
    view_ = view;
    painting_->press(*edit_, share_, at, shift);
    return ended;
}

void toolbox::move(cellxy at)
{
    if (edit_)
        painting_->move(*edit_, share_, at);
}

editstep toolbox::release(toolbutton button, cellxy at)
{
    // Releasing another button leaves the edit running: a right release during a left stroke does
    // nothing.
    if (!edit_ || button != button_)
        return {};
    painting_->release(*edit_, share_, at);
    return end(false);
}

editstep toolbox::lost()
{
    return end(true);
}

editstep toolbox::end(bool lost)
{
    if (!edit_)
        return {};
    // The rollback comes before the changed cells and the step are taken, so both are read from
    // the edit after it.
    if (lost && !painting_->keepsonloss())
        edit_->rollback();
    std::vector<cellxy> changed = edit_->takechanged();
    // Cells of earlier edits not yet collected are kept, and the new ones go after them.
    if (changed_.empty())
        changed_ = std::move(changed);
    else
        changed_.insert(changed_.end(), changed.begin(), changed.end());
    editstep step = edit_->finish(view_);
    edit_.reset();
    painting_.reset();
    return step;
}

std::vector<cellxy> toolbox::takechanged()
{
    std::vector<cellxy> out = std::move(changed_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    changed_.clear();
    // During a press the running edit's cells are added, so the view can redraw before the
    // release.
    if (edit_) {
        std::vector<cellxy> now = edit_->takechanged();
        out.insert(out.end(), now.begin(), now.end());
    }
    return out;
}
