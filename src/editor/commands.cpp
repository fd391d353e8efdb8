#include "commands.h"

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
    case TKeyPress::F9:
        return text + "F9";
    case TKeyPress::Space:
        return text + "Space";
    case TKeyPress::F10:
        return text + "F10";
    default:
        return text + key.key;
    }
}

bool ispressed(const commandkey& key, const TKeyPress& pressed)
{
    return key.key == pressed.Key && key.ctrl == pressed.Ctrl && key.alt == pressed.Alt &&
           (key.anyshift || key.shift == pressed.Shift);
}

const command* commandof(const std::vector<commandmenu>& table, const TKeyPress& pressed)
{
    for (const commandmenu& menu : table)
        for (const command& c : menu.commands)
            for (const commandkey& k : c.keys)
                if (ispressed(k, pressed))
                    return &c;
    return nullptr;
}

std::string plaincaption(const std::string& caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // "&x" shows x, "&&" shows "&"
        text += caption[i];
    }
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.resize(text.size() - 3);
    return text;
}

TMenuItem menuitem(const command& c)
{
    TMenuItem item;
    item.Caption = c.caption;
    if (!c.keys.empty())
        item.ShortCut = keytext(c.keys.front());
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
    for (std::size_t k = 0; k < items.size() && k < commands.size(); ++k) {
        const command& c = commands[k];
        items[k].Enabled = !c.enabled || c.enabled();
        items[k].Checked = c.checked && c.checked();
        items[k].Visible = !c.visible || c.visible();
        refreshitems(items[k].Items, c.submenu);
    }
}

std::string keylist(const std::vector<commandmenu>& table)
{
    std::string text;
    for (const commandmenu& menu : table) {
        std::string lines;
        for (const command& c : menu.commands) {
            if (c.keys.empty())
                continue;
            std::string keys;
            for (const commandkey& k : c.keys)
                keys += (keys.empty() ? "" : ", ") + keytext(k);
            lines += plaincaption(c.caption) + ": " + keys + (c.scope == keyscope::grid ? " (on the grid)" : "") + "\n";
        }
        if (!lines.empty())
            text += lines + "\n";
    }
    text += "Move the current cell: the arrows, PgUp, PgDn, Home, End (also with Ctrl); with Shift they select\n"
            "Zoom: Ctrl with the mouse wheel\n"
            "In Brush, Eraser, Line, Rectangle and Fill: the right button picks, as Pick does; Shift+click: "
            "Brush a line from the last cell painted, Fill every equal cell\n"
            "The grid's menu: Shift+F10, the menu key\n"
            "The menu bar: F10, or Alt with a menu's underlined letter";
    return text;
}
