// An item of a menu: a command with its key, or a menu of its own items (a
// menu of the menu bar). How the toolkits' menus show a list of items.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TMenuItem {
    // UTF-8; "-" for a line between groups. A "&" marks the letter after it
    // as the item's mnemonic (underlined; Alt with it opens a menu of the
    // menu bar, and in an open menu the letter alone chooses the item);
    // "&&" shows one "&".
    std::string Caption;
    std::string ShortCut;  // the key, as the menus name it ("Ctrl+Z", "Ctrl+Plus", "Alt+PgDn")
    bool Enabled = true;
    bool Checked = false;
    // Checked shows as the mark of one choice of a group (a radio item):
    // the program checks one item of the group at a time.
    bool Radio = false;
    // A hidden item takes no place in its menu (a map the document lacks).
    bool Visible = true;
    // An item without Items: runs when the item is chosen. A menu (an item
    // with Items: a menu of the menu bar, or a menu within a menu): runs as
    // the menu opens, before its items are shown, so that it can set their
    // Enabled, Checked and Visible.
    std::function<void()> OnClick;
    std::vector<TMenuItem> Items;
};

// The items to show of items: the visible ones, without lines at the start
// or the end or after another line.
std::vector<const TMenuItem*> shownitems(const std::vector<TMenuItem>& items);

// An item's text where a menu takes the caption and the key as one text
// (Windows' menus): its caption, a tab, and its key. (Qt's menus take the
// key apart, as the item's shortcut, so that screen readers tell it apart.)
std::string menulabel(const TMenuItem& item);
