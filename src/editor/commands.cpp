/*
 * Turns the command table into what the user sees and presses: menu items, the text of keys, and
 * the match from a pressed key to its command. keytext is the one place where a key gets its name,
 * so the menus, the Keys box and the manual's table agree. State is not stored in the table:
 * menuitem and refreshitems ask each command's functions when they run, so items show old state
 * until refreshed.
 */
#include "commands.h"

// The modifiers come out in the fixed order Ctrl, Shift, Alt. anyshift leaves no trace in the
// text: '+' with ctrl and anyshift reads "Ctrl+Plus".
std::string keytext(const commandkey& key)
{
    std::string text;
    if (key.ctrl)
        text += "Ctrl+";
    if (key.shift)
        text += "Shift+";
    if (key.alt)
        text += "Alt+";
    switch (key.key) {
    case '+':
        return text + "Plus";
    case '-':
        return text + "Minus";
    case TKeyPress::Delete:
        return text + "Del";
    case TKeyPress::Return:
        return text + "Enter";
    case TKeyPress::PageUp:
        return text + "PgUp";
    case TKeyPress::PageDown:
        return text + "PgDn";
    case TKeyPress::F1:
        return text + "F1";
    case TKeyPress::F2:
        return text + "F2";
    case TKeyPress::F3:
        return text + "F3";
    case TKeyPress::F8:
        return text + "F8";
    case TKeyPress::F9:
        return text + "F9";
    case TKeyPress::Escape:
        return text + "Esc";
    case TKeyPress::Space:
        return text + "Space";
    case TKeyPress::F10:
        return text + "F10";
    default:
        // The key's own character is appended, which suits letters and digits. A special key added
        // to the table needs a case above, or its raw code ends up in the text.
        return text + key.key;
    }
}

bool ispressed(const commandkey& key, const TKeyPress& pressed)
{
    // Ctrl and Alt must match exactly, so Ctrl+Alt+Z does not count as Ctrl+Z. Shift is compared
    // only when anyshift is false.
    return key.key == pressed.Key && key.ctrl == pressed.Ctrl && key.alt == pressed.Alt &&
           (key.anyshift || key.shift == pressed.Shift);
}

const command* commandof(const std::vector<commandmenu>& table, const TKeyPress& pressed)
{
    // When two commands share a key, the earlier one in the table wins. Neither enabled nor scope
    // is looked at here. The pointer returned leads into table and holds only while table lives
    // unchanged.
    for (const commandmenu& menu : table)
        for (const command& c : menu.commands)
            for (const commandkey& k : c.keys)
                if (ispressed(k, pressed))
                    return &c;
    return nullptr;
}

namespace {

// A caption as the menu shows it: without its mnemonic's "&" ("&x" shows x,
// "&&" shows "&").
std::string shown(const std::string& caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The character after the "&" is copied without being looked at, which is how "&&" leaves
        // one "&". A "&" at the very end has nothing to mark and stays.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

}  // namespace

std::string plaincaption(const std::string& caption)
{
    std::string text = shown(caption);
    // "&Find..." is "Find..." by now, 7 characters, and is cut to the first 4.
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.resize(text.size() - 3);
    return text;
}

TMenuItem menuitem(const command& c)
{
    TMenuItem item;
    item.Caption = c.caption;
    // The first key in the list is the one shown; the others still work through commandof.
    if (!c.keys.empty())
        item.ShortCut = keytext(c.keys.front());
    // Calling an empty std::function throws, so each is tested first. An empty enabled or visible
    // counts as true, an empty checked as false.
    item.Enabled = !c.enabled || c.enabled();
    item.Checked = c.checked && c.checked();
    item.Radio = c.radio;
    item.Visible = !c.visible || c.visible();
    item.OnClick = c.run;
    for (const command& sub : c.submenu)
        item.Items.push_back(menuitem(sub));
    return item;
}

void refreshitems(std::vector<TMenuItem>& items, const std::vector<command>& commands)
{
    // Items and commands are paired by position, so items must have been built by menuitem from
    // these commands in the same order. Captions, shortcuts and click handlers stay as they were
    // built.
    for (std::size_t k = 0; k < items.size() && k < commands.size(); ++k) {
        const command& c = commands[k];
        items[k].Enabled = !c.enabled || c.enabled();
        items[k].Checked = c.checked && c.checked();
        items[k].Visible = !c.visible || c.visible();
        refreshitems(items[k].Items, c.submenu);
    }
}

namespace {

// The keys that are not commands: what they do, and the keys.
struct otherkey {
    const char* what;
    const char* keys;
};

// keytable puts these texts into Markdown rows, where a "|" would split the cell; keylist uses
// them as plain text.
const otherkey otherkeys[] = {
    {"Move the current cell", "the arrows, PgUp, PgDn, Home, End (also with Ctrl); with Shift they select"},
    {"Zoom", "Ctrl with the mouse wheel"},
    {"In Brush, Eraser, Line, Rectangle and Fill",
     "the right button picks, as Pick does; Shift+click: Brush a line from the last cell painted, Fill every equal "
     "cell"},
    {"In Select, Wand and Same",
     "a click or a drag selects anew; with Shift it adds, with Ctrl it takes away, with both it keeps the cells in "
     "both"},
    {"In the layers panel", "the arrows, Home, End move; Space shows or hides a map, Right and Left make it stronger "
                            "or weaker, Enter edits it"},
    {"The grid's menu", "Shift+F10, the menu key"},
    {"The menu bar", "F10, or Alt with a menu's underlined letter"},
};

// A command's keys as the Keys box and the manual list them: "Ctrl+Y, Ctrl+Shift+Z".
std::string keysof(const command& c)
{
    std::string keys;
    for (const commandkey& k : c.keys)
        keys += (keys.empty() ? "" : ", ") + keytext(k);
    return keys;
}

// A submenu's entries in a cell of the table: all of them, or of many the
// first two and the last ("None, Map 1 ... Map 20").
std::string entries(const std::vector<command>& submenu)
{
    // Up to three entries are listed in full; with four, the third is already left out.
    if (submenu.size() > 3)
        return shown(submenu[0].caption) + ", " + shown(submenu[1].caption) + " ... " + shown(submenu.back().caption);
    std::string text;
    for (const command& c : submenu)
        text += (text.empty() ? "" : ", ") + shown(c.caption);
    return text;
}

}  // namespace

std::string keytable(const std::vector<commandmenu>& table)
{
    std::string text = "| menu | entry | keys | where the keys act |\n|---|---|---|---|\n";
    for (const commandmenu& menu : table) {
        // The mnemonic is looked up in the raw caption, since shown removes the "&": "&File"
        // becomes "File (Alt+F)".
        const std::size_t amp = menu.caption.find('&');
        std::string name = shown(menu.caption);
        if (amp != std::string::npos && amp + 1 < menu.caption.size())
            name += " (Alt+" + std::string(1, menu.caption[amp + 1]) + ")";
        for (const command& c : menu.commands) {
            if (c.caption == "-")
                continue;
            const std::string entry =
                c.submenu.empty() ? shown(c.caption) : shown(c.caption) + ": " + entries(c.submenu);
            // The scope matters only for a command with keys; without them the column stays empty.
            const char* where = c.keys.empty()                 ? ""
                                : c.scope == keyscope::grid    ? "on the grid"
                                : c.scope == keyscope::notmemo ? "anywhere but in the box on the right"
                                                               : "anywhere";
            text += "| " + name + " | " + entry + " | " + keysof(c) + " | " + where + " |\n";
        }
    }
    for (const otherkey& k : otherkeys)
        text += std::string("| | ") + k.what + " | " + k.keys + " | |\n";
    return text;
}

std::string keylist(const std::vector<commandmenu>& table)
{
    std::string text;
    for (const commandmenu& menu : table) {
        // Gathered for each menu apart, so that a menu without any keys leaves no blank line
        // behind.
        std::string lines;
        for (const command& c : menu.commands) {
            if (!c.keys.empty())
                lines += plaincaption(c.caption) + ": " + keysof(c) +
                         (c.scope == keyscope::grid ? " (on the grid)" : "") + "\n";
        }
        if (!lines.empty())
            text += lines + "\n";
    }
    for (const otherkey& k : otherkeys)
        text += std::string(k.what) + ": " + k.keys + "\n";
    // otherkeys has entries, so text ends in a line end even for an empty table and pop_back has a
    // character to remove.
    text.pop_back();  // no line end after the last line
    return text;
}
