// Brush and Eraser: while the left button is held, every cell the pointer
// passes gets the brush (the Eraser: a brush of 0 0 0 0 of the brush's
// size). Between two places of the pointer the cells passed are those of
// the line between them, so that no cell is skipped however fast it moves.
// A block brush paints whole stamps, stepping by its own size from the
// stroke's first cell. Shift+press: first a line from the last cell painted.
#pragma once

#include <unordered_set>

#include "painttool.h"

class brushtool : public painttool {
public:
    explicit brushtool(bool eraser) : eraser_(eraser) {}

    void press(paintedit& edit, toolshare& share, cellxy at, bool shift) override;
    void move(paintedit& edit, toolshare& share, cellxy at) override;
    void release(paintedit& edit, toolshare& share, cellxy at) override;
    bool keepsonloss() const override { return true; }

private:
    // The stamps for the cells of the line from last_ to to, but last_.
    void along(paintedit& edit, const toolshare& share, cellxy to, bool first);

    bool eraser_;
    cellblock brush_;  // the stroke's brush
    cellxy anchor_, last_;
    std::unordered_set<long long> stamped_;  // the stamps painted in this stroke
};
