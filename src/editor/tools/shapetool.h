// Line and Rectangle: a press on one cell and the release on another place
// a line between them, or a rectangle's outline with them as corners, in
// the brush (a block in stamps stepping by its size from the press's
// cell). While the button is held the shape follows the pointer: each move
// takes the last one back and paints the new one.
#pragma once

#include <optional>

#include "painttool.h"

class shapetool : public painttool {
public:
    enum class shape { line, rectangle };
    explicit shapetool(shape s) : shape_(s) {}

    void press(paintedit& edit, toolshare& share, cellxy at, bool shift) override;
    void move(paintedit& edit, toolshare& share, cellxy at) override;
    void release(paintedit& edit, toolshare& share, cellxy at) override;
    bool keepsonloss() const override { return false; }

private:
    void draw(paintedit& edit, const toolshare& share, cellxy to);

    shape shape_;
    cellblock brush_;  // the brush at the press
    cellxy from_;
    std::optional<cellxy> drawn_;  // the far end of the shape painted
};
