// The window's commands as one table: each with its caption, its keys, where
// its keys act, whether it can act now and what it does. The menu bar, the
// grid's menu, the form's keys and the Keys box are all made from it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tform.h"
#include "tmenuitem.h"

// A key that runs a command: TKeyPress's Key with the modifiers held.
// With anyshift, Shift may be held or not (Ctrl with the key of "+" needs
// Shift on many keyboards).
struct commandkey {
    char key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool anyshift = false;
};

// Where a command's keys act: on the grid only; anywhere but in Memo2, which
// keeps their text meanings; anywhere in the window.
enum class keyscope { grid, notmemo, anywhere };

struct command {
    command() = default;
    command(std::string caption, std::vector<commandkey> keys, keyscope scope, bool ongrid,
            std::function<bool()> enabled, std::function<void()> run, std::function<bool()> checked, bool radio = false,
            std::vector<command> submenu = {}, std::function<bool()> visible = {})
        : caption(std::move(caption)), keys(std::move(keys)), scope(scope), ongrid(ongrid), enabled(std::move(enabled)),
          run(std::move(run)), checked(std::move(checked)), radio(radio), submenu(std::move(submenu)),
          visible(std::move(visible))
    {
    }

    std::string caption;           // "&Undo", "&" before the mnemonic; "-" a line between groups
    std::vector<commandkey> keys;  // the menus show the first
    keyscope scope = keyscope::anywhere;
    bool ongrid = false;            // also in the grid's menu
    std::function<bool()> enabled;  // empty: it can always act
    std::function<void()> run;
    std::function<bool()> checked;  // for a command that turns something on or off: whether it is on
    bool radio = false;             // checked is the choice of one of a group
    std::vector<command> submenu;   // a menu of commands within the menu, in place of run
    std::function<bool()> visible;  // empty: it always shows
};

// A menu of the menu bar.
struct commandmenu {
    std::string caption;  // "&File"
    std::vector<command> commands;
};

// A key as the menus show it: "Ctrl+Shift+S", "Ctrl+Plus", "Del", "Alt+PgDn".
std::string keytext(const commandkey& key);

// Whether a key pressed is that key.
bool ispressed(const commandkey& key, const TKeyPress& pressed);

// The first command of the table's menus (not of their submenus) whose key
// was pressed; none when no command has that key.
const command* commandof(const std::vector<commandmenu>& table, const TKeyPress& pressed);

// A caption as text: without its mnemonic's "&" and without a closing "...".
std::string plaincaption(const std::string& caption);

// A command as a menu's item (with the items of its submenu), its state as
// it is now.
TMenuItem menuitem(const command& c);

// The state of items, made from commands, as it is now: Enabled, Checked
// and Visible, also of their submenus' items.
void refreshitems(std::vector<TMenuItem>& items, const std::vector<command>& commands);

// The Keys box's text: each command's caption and keys, a line each, menu by
// menu; then the keys that are not commands.
std::string keylist(const std::vector<commandmenu>& table);

// The manual's table of keys (docs/window.md), in Markdown: every command
// of every menu with its keys and where they act, a row each, then the
// keys that are not commands.
std::string keytable(const std::vector<commandmenu>& table);
