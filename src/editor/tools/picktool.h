// Pick: a click makes the clicked cell the brush; a press and release on
// two cells make the rectangle between them, clipped to the map, the brush
// (a block). A place wholly off the map picks nothing. It changes no cell.
#pragma once

#include "painttool.h"

class picktool : public painttool {
public:
    void press(paintedit& edit, toolshare& share, cellxy at, bool shift) override;
    void move(paintedit&, toolshare&, cellxy) override {}
    void release(paintedit& edit, toolshare& share, cellxy at) override;
    bool keepsonloss() const override { return true; }

private:
    cellxy from_;
};
