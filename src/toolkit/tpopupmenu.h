// A menu of commands that pops up at a point of a control, shows each
// command with its key, and runs the one chosen.
//
// A back end provides Popup: the menu of shownitems(Items), each with its
// menulabel (tmenuitem.h; a caption "-" as a line between groups), greyed
// when not Enabled and marked when Checked, with its top-left corner at x, y
// in the control's client area (a grid's cell area), moved by the toolkit
// to stay on the screen. The menu is modal: Popup returns once it has
// closed, after the chosen item's OnClick has run; when the user cancels it
// nothing runs.
#pragma once

#include <vector>

#include "tcontrol.h"
#include "tmenuitem.h"

class TPopupMenu {
public:
    std::vector<TMenuItem> Items;

    void Popup(const TControl& control, int x, int y);
};
