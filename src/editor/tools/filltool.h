// Fill: a press fills the region of cells equal to the one pressed that it
// reaches through their sides, with the brush repeated from that cell;
// Shift+press every cell of the map equal to it.
#pragma once

#include "painttool.h"

class filltool : public painttool {
public:
    void press(paintedit& edit, toolshare& share, cellxy at, bool shift) override;
    void move(paintedit&, toolshare&, cellxy) override {}
    void release(paintedit&, toolshare&, cellxy) override {}
    bool keepsonloss() const override { return true; }
};
