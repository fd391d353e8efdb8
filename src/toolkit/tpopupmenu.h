// A menu of commands that pops up at a point of a control, shows each
// command with its key, and runs the one chosen.
//
// A back end provides Popup: the menu of Shown()'s items, each with its
// Label() (a caption "-" as a line between groups), greyed when not Enabled
// and marked when Checked, with its top-left corner at x, y in the control's
// client area (a grid's cell area), moved by the toolkit to stay on the
// screen. The menu is modal: Popup returns once it has closed, after the
// chosen item's OnClick has run; when the user cancels it nothing runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tcontrol.h"

struct TMenuItem {
    std::string Caption;    // UTF-8; "-" for a line between groups
    std::string ShortCut;   // the key, as the menu shows it ("Ctrl+Z")
    bool Enabled = true;
    bool Checked = false;
    std::function<void()> OnClick;
};

class TPopupMenu {
public:
    std::vector<TMenuItem> Items;

    void Popup(const TControl& control, int x, int y);

    // For the back end: the items to show, without lines at the start or
    // the end or after another line.
    std::vector<const TMenuItem*> Shown() const;
    // An item's text for the toolkits' menus: its caption with every "&"
    // doubled (a single one would mark a mnemonic), a tab, and its key.
    static std::string Label(const TMenuItem& item);
};
