// A painting tool: what a press, the pointer's moves and the release of the
// left button do to the map, as cells of the map (which may lie outside it:
// what is painted there is clipped away). A tool paints through the edit
// under way (paintedit.h), which becomes one step of the history at the
// release; the toolbox (toolbox.h) gives the tool its input.
#pragma once

#include <optional>

#include "edits/cellblock.h"
#include "edits/paintedit.h"
#include "paint/linecells.h"

// What the tools share: the brush, and the last cell a stroke or a line
// painted, where a Shift+click of the brush draws its line from.
struct toolshare {
    cellblock brush;
    std::optional<cellxy> lastpainted;
};

class painttool {
public:
    virtual ~painttool() = default;

    virtual void press(paintedit& edit, toolshare& share, cellxy at, bool shift) = 0;
    virtual void move(paintedit& edit, toolshare& share, cellxy at) = 0;
    virtual void release(paintedit& edit, toolshare& share, cellxy at) = 0;
    // The mouse was lost during the press: whether what the tool painted
    // so far stays (a stroke) or is taken back (a line or a rectangle that
    // was not placed yet).
    virtual bool keepsonloss() const = 0;
};
