// The menu bar, the tool bar and the grid's menu, made from the table of
// the window's commands and the tools.
#include <algorithm>
#include <string>
#include <string_view>

#include "toolicons.h"
#include "tform1.h"
#include "tpopupmenu.h"

namespace {

std::string lower(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

}  // namespace

// The menu bar's menus from the table; each menu's items take the state of
// their commands as it opens (and a menu within it as that opens).
std::vector<TMenuItem> TForm1::menubar()
{
    std::vector<TMenuItem> bar;
    for (std::size_t m = 0; m < commands_.size(); ++m) {
        TMenuItem menu;
        menu.Caption = commands_[m].caption;
        for (const command& c : commands_[m].commands)
            menu.Items.push_back(menuitem(c));
        menu.OnClick = [this, m] { refreshitems(MainMenu1->Items[m].Items, commands_[m].commands); };
        for (std::size_t k = 0; k < menu.Items.size(); ++k)
            if (!menu.Items[k].Items.empty())
                menu.Items[k].OnClick = [this, m, k] {
                    refreshitems(MainMenu1->Items[m].Items[k].Items, commands_[m].commands[k].submenu);
                };
        bar.push_back(std::move(menu));
    }
    return bar;
}

// The tool bar: a button a tool, in the Tools menu's order.
std::vector<TToolButton> TForm1::toolbuttons()
{
    std::vector<TToolButton> buttons;
    for (const toolinfo& t : alltools) {
        TToolButton b;
        b.Caption = std::string(t.name);
        b.Hint = std::string(t.name) + " (" + t.key + "): " + std::string(t.help);
        b.Images = toolimages(lower(t.name));
        b.Down = t.kind == editor.tools().Tool();
        const toolkind kind = t.kind;
        b.OnClick = [this, kind] { choosetool(kind); };
        buttons.push_back(std::move(b));
    }
    return buttons;
}

void TForm1::gridmenu()
{
    TPopupMenu menu;
    for (const commandmenu& m : commands_) {
        for (const command& c : m.commands)
            if (c.ongrid)
                menu.Items.push_back(menuitem(c));
        TMenuItem line;
        line.Caption = "-";
        menu.Items.push_back(line);
    }
    // below and right of the current cell, inside the cell area
    const gridstate& s = map->State();
    const int x = std::clamp((s.Col() - s.LeftCol() + 1) * s.Pitch(), 0, s.Width());
    const int y = std::clamp((s.Row() - s.TopRow() + 1) * s.Pitch(), 0, s.Height());
    menu.Popup(*map, x, y);
}
