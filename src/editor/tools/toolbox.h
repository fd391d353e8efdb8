// The tools of the window without the window: the tool in use, the brush,
// and the edit under way from a press to its release, fed the grid's
// pointer as cells of the map shown (which may lie outside it) and giving
// the steps for the history. Drag is the window's own press and release,
// and the selection tools (Select, Wand, Same: selecttool.h) are the editor
// state's; the toolbox only knows them as the tool in use.
//
// The left button acts with the tool in use; in Brush, Eraser, Line,
// Rectangle and Fill the right button picks as Pick does (in Pick both
// pick); other buttons do nothing. One press at a time: a press while
// another is held first ends that one as a lost mouse does.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "edits/blockturn.h"
#include "edits/cellblock.h"
#include "edits/edithistory.h"
#include "edits/paintedit.h"
#include "format/ds1.h"
#include "paint/linecells.h"
#include "painttool.h"
#include "toolkind.h"

enum class toolbutton { left, right, middle };

class toolbox {
public:
    toolbox();

    // The tool in use: Drag at first. A new one ends the edit under way as
    // a lost mouse does; the step that gives is the caller's to record.
    toolkind Tool() const { return tool_; }
    editstep Tool(toolkind tool);
    // Whether the tool in use paints (all but Drag and the selection
    // tools), and whether the grid's presses point for it instead of
    // selecting (all but Drag).
    bool Paints() const { return tool_ != toolkind::drag && !selects(tool_); }
    bool Points() const { return tool_ != toolkind::drag; }

    // The brush: one cell, 152 0 0 0 at first, or a block (at least 1 x 1),
    // which X, Y, Z and Shift+Z flip and turn (blockturn.h).
    const cellblock& Brush() const { return share_.brush; }
    void Brush(cellblock brush);
    void turnbrush(blockturn turn) { share_.brush = turnedblock(share_.brush, turn); }

    // The pointer's input. press starts the edit of a button on map map of
    // ds1, which must stay until it ends; view is what its step shows
    // (undone and redone: the map, the current cell and the selection as
    // they were); with a mask, the edit paints inside it only (a selection
    // is made). Each returns the step of an edit that ended, with the cells
    // whose bytes it changed (none when it changed nothing, or no edit
    // ended).
    editstep press(ds1t& ds1, int map, toolbutton button, cellxy at, bool shift, const editview& view,
                   const cellselection* mask = nullptr);
    void move(cellxy at);
    editstep release(toolbutton button, cellxy at);
    // The mouse lost during a press: a stroke or a fill stays as it is, as
    // one step; a line or rectangle not placed yet is taken back, and a
    // pick forgotten.
    editstep lost();
    // An edit under way.
    bool Busy() const { return edit_ != nullptr; }

    // The cells whose bytes the edits changed since the last call, for the
    // view to redraw (a cell once an edit).
    std::vector<cellxy> takechanged();

    // Forgets where the last stroke ended (another map, another document).
    void forgetlast() { share_.lastpainted.reset(); }

private:
    editstep end(bool lost);

    toolkind tool_ = toolkind::drag;
    toolshare share_;
    std::unique_ptr<painttool> painting_;  // the tool of the edit under way
    std::unique_ptr<paintedit> edit_;
    toolbutton button_ = toolbutton::left;
    editview view_;
    std::vector<cellxy> changed_;  // of an edit that ended since takechanged
};
