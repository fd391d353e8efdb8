// The Win32Paint tools on the Win32 Form1 with real window messages: each
// tool chosen by its key on the grid, from the Tools menu and by a click on
// its button; a brush stroke that skips no cell, a Shift+click line, a
// rectangle, a fill and a Shift+fill, a pick by click and by drag and a
// stamp of that block, each one step that Ctrl+Z undoes; the status bar's
// cell under the pointer; F9's palette and a click on it; another map seen
// beneath, in the grid's own drawing.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "ds1builder.h"
#include "formdriver.h"
#include "layerblend.h"
#include "griddrawing.h"
#include "modals.h"
#include "paint/linecells.h"
#include "palette.h"
#include "roomsmap.h"
#include "samecells.h"
#include "tempdir.h"
#include "tform1.h"
#include "win32controls.h"

namespace {

LPARAM at(const TStringGrid& grid, int col, int row)
{
    const int pitch = grid.State().Pitch();
    return MAKELPARAM(col * pitch + pitch / 2, row * pitch + pitch / 2);
}

// Map 1 as rows of text: '.' 0, 'o' 120, 'w' 130, '#' 152, '?' others.
std::vector<std::string> cells(const TForm1& form)
{
    std::vector<std::string> lines;
    for (int y = 0; y < form.editor.document().rows(); ++y) {
        std::string line;
        for (int x = 0; x < form.editor.document().columns(); ++x) {
            const std::uint8_t b = form.editor.document().cell(1, x, y).props[0];
            line += b == 0 ? '.' : b == 120 ? 'o' : b == 130 ? 'w' : b == 152 ? '#' : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

struct Win32Paint : testing::Test {
    tempdir dir;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<ds1t> loaded;

    void SetUp() override
    {
        form = showform();
        writefile(dir / "rooms.ds1", rooms().build());
        ASSERT_EQ(joined(load(*form, dir / "rooms.ds1")), "");
        loaded = std::make_unique<ds1t>(form->editor.document());
        ::SetFocus(hwnd(*form->map));
    }

    HWND grid() const { return hwnd(*form->map); }

    // A plain key on the grid, which has the focus.
    void gridkey(WPARAM key, bool ctrl = false)
    {
        ::SetFocus(grid());
        typekey(key, ctrl, false);
    }

    void press(int col, int row, WPARAM keys = 0)
    {
        ::SendMessageW(grid(), WM_LBUTTONDOWN, MK_LBUTTON | keys, at(*form->map, col, row));
    }
    void moveto(int col, int row, WPARAM keys = MK_LBUTTON)
    {
        ::SendMessageW(grid(), WM_MOUSEMOVE, keys, at(*form->map, col, row));
    }
    void release(int col, int row, WPARAM keys = 0)
    {
        ::SendMessageW(grid(), WM_LBUTTONUP, keys, at(*form->map, col, row));
    }
    void click(int col, int row, WPARAM keys = 0)
    {
        press(col, row, keys);
        release(col, row, keys);
    }

    // Ctrl+Z gives back the bytes of before.
    void undoes(const ds1t& before)
    {
        gridkey('Z', true);
        EXPECT_TRUE(samecells(form->editor.document(), before));
    }

    std::string part(int k) const { return form->StatusBar1->Parts().at(std::size_t(k)); }
};

// The text of a part of the status bar as the control shows it.
std::string shownpart(HWND bar, int k)
{
    wchar_t text[256] = {};
    ::SendMessageW(bar, SB_GETTEXTW, WPARAM(k), LPARAM(text));
    return narrow(text);
}

}  // namespace

// Drag at start; each tool by its key, from the Tools menu and by a click
// on its button: the button checked, the status bar's name; the tool bar's
// buttons are named by their tools.
TEST_F(Win32Paint, ChoosingTools)
{
    HWND bar = form->Impl().toolbar;
    ASSERT_TRUE(bar);
    ASSERT_EQ(::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), LRESULT(alltools.size()));
    auto checked = [bar] {
        std::string names;
        for (int i = 0; i < int(alltools.size()); ++i) {
            TBBUTTON b{};
            ::SendMessageW(bar, TB_GETBUTTON, WPARAM(i), LPARAM(&b));
            if (b.fsState & TBSTATE_CHECKED) {
                wchar_t text[64] = {};
                ::SendMessageW(bar, TB_GETBUTTONTEXTW, WPARAM(b.idCommand), LPARAM(text));
                names += narrow(text) + " ";
            }
        }
        return names;
    };
    EXPECT_EQ(checked(), "Drag ");
    const struct {
        WPARAM key;
        toolkind tool;
        const char* name;
    } cases[] = {
        {'B', toolkind::brush, "Brush"},         {'E', toolkind::eraser, "Eraser"}, {'L', toolkind::line, "Line"},
        {'R', toolkind::rectangle, "Rectangle"}, {'F', toolkind::fill, "Fill"},     {'I', toolkind::pick, "Pick"},
        {'M', toolkind::select, "Select"},       {'W', toolkind::wand, "Wand"},     {'S', toolkind::same, "Same"},
        {'D', toolkind::drag, "Drag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gridkey(c.tool == toolkind::drag ? 'B' : 'D');
        gridkey(c.key);
        EXPECT_EQ(form->editor.tools().Tool(), c.tool);
        EXPECT_EQ(checked(), std::string(c.name) + " ");
        EXPECT_EQ(part(1), c.name);
        EXPECT_EQ(shownpart(form->Impl().statusbar, 1), c.name);
        EXPECT_EQ(form->map->PressSelects(), c.tool == toolkind::drag);

        // from the menu, after another tool: its radio item checked
        gridkey(c.tool == toolkind::brush ? 'E' : 'B');
        // (the name and its key: Brush, not Brush cell...)
        EXPECT_EQ(joined(choose('T', std::string(c.name) + "\t")), "");
        EXPECT_EQ(form->editor.tools().Tool(), c.tool);
        const std::vector<std::string> items = itemsof('T');
        int on = 0;
        for (const std::string& item : items)
            on += item.find(" (on)") != std::string::npos;
        EXPECT_EQ(on, 1);

        // a click on its button
        gridkey(c.tool == toolkind::brush ? 'E' : 'B');
        const int i = int(c.tool);
        RECT r{};
        ::SendMessageW(bar, TB_GETITEMRECT, WPARAM(i), LPARAM(&r));
        const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        ::PostMessageW(bar, WM_LBUTTONUP, 0, middle);
        EXPECT_TRUE(pumpuntil([&] { return form->editor.tools().Tool() == c.tool; }));
        EXPECT_EQ(checked(), std::string(c.name) + " ");
    }
    // in the text box the keys are letters
    ::SetFocus(hwnd(*form->Memo2));
    typekey('E', false, false);
    EXPECT_EQ(form->editor.tools().Tool(), toolkind::drag);
}

// A stroke reported at three far places: every cell of the lines between;
// one step; Ctrl+Z. A click and a Shift+click: the line between.
TEST_F(Win32Paint, BrushStrokeAndShiftClick)
{
    gridkey('B');
    press(1, 1);
    moveto(10, 4);
    moveto(2, 8);
    release(2, 8);
    const std::vector<cellxy> places{{1, 1}, {10, 4}, {2, 8}};
    for (std::size_t i = 1; i < places.size(); ++i)
        for (const cellxy& c : linecells(places[i - 1].col, places[i - 1].row, places[i].col, places[i].row))
            EXPECT_EQ(form->editor.document().cell(1, c.col, c.row).props[0], 152) << c.col << "," << c.row;
    EXPECT_EQ(form->editor.history().undoable(), 1u);
    EXPECT_EQ(form->map->Cells(10, 4), "A");
    undoes(*loaded);

    click(1, 1);
    const auto clicked = std::make_unique<ds1t>(form->editor.document());
    click(5, 3, MK_SHIFT);
    const std::vector<std::string> now = cells(*form);
    EXPECT_EQ(now[1], "o#.........o");
    EXPECT_EQ(now[2], "o.##.......o");
    EXPECT_EQ(now[3], "o...##w....o");
    undoes(*clicked);
    undoes(*loaded);
}

TEST_F(Win32Paint, ShapesAndFills)
{
    gridkey('R');
    press(1, 1);
    moveto(9, 8);
    moveto(5, 4);
    release(5, 4);
    std::vector<std::string> now = cells(*form);
    EXPECT_EQ(now[1], "o#####.....o");
    EXPECT_EQ(now[2], "o#...#.....o");
    EXPECT_EQ(now[4], "o#####w....o");
    EXPECT_EQ(form->editor.history().undoable(), 1u);
    undoes(*loaded);

    gridkey('F');
    click(2, 2);
    now = cells(*form);
    EXPECT_EQ(now[1], "o##########o");
    EXPECT_EQ(now[8], "o#####w####o");
    undoes(*loaded);
    // a right-button pick of the wall, then a Shift+fill of the ring
    ::SendMessageW(grid(), WM_RBUTTONDOWN, MK_RBUTTON, at(*form->map, 6, 5));
    ::SendMessageW(grid(), WM_RBUTTONUP, 0, at(*form->map, 6, 5));
    click(0, 4, MK_SHIFT);
    now = cells(*form);
    EXPECT_EQ(now[0], "wwwwwwwwwwww");
    EXPECT_EQ(now[5], "w.....w....w");
    undoes(*loaded);
}

// The keyboard's way: Space as a click of the tool on the current cell,
// Shift+Space as a Shift+click; a rectangle between the selection's corners.
TEST_F(Win32Paint, SpaceAppliesTheTool)
{
    gridkey('F');
    gridkey(VK_RIGHT);
    gridkey(VK_RIGHT);
    gridkey(VK_DOWN);
    gridkey(VK_DOWN);
    gridkey(VK_SPACE);
    std::vector<std::string> now = cells(*form);
    EXPECT_EQ(now[1], "o##########o");
    EXPECT_EQ(now[8], "o#####w####o");
    EXPECT_EQ(form->editor.history().undoable(), 1u);
    undoes(*loaded);
    ::SetFocus(grid());
    typekey(VK_SPACE, false, true);
    EXPECT_EQ(cells(*form)[5], "o#####w####o");
    EXPECT_EQ(cells(*form)[0], "oooooooooooo");
    undoes(*loaded);

    gridkey('R');
    ::SetFocus(grid());
    for (int k = 0; k < 3; ++k)
        typekey(VK_RIGHT, false, true);
    for (int k = 0; k < 2; ++k)
        typekey(VK_DOWN, false, true);
    gridkey(VK_SPACE);
    now = cells(*form);
    EXPECT_EQ(now[2], "o.####.....o");
    EXPECT_EQ(now[3], "o.#..#w....o");
    EXPECT_EQ(now[4], "o.####w....o");
    undoes(*loaded);
}

TEST_F(Win32Paint, PickAndStamp)
{
    gridkey('I');
    click(6, 5);
    EXPECT_EQ(form->editor.tools().Brush().cells.at(0).props[0], 130);
    EXPECT_EQ(part(2).substr(part(2).size() - 9), "130 0 0 0");
    press(5, 8);
    moveto(7, 9);
    ::SendMessageW(grid(), WM_LBUTTONUP, 0, MAKELPARAM(7 * 16 + 8, 30 * 16));
    EXPECT_EQ(form->editor.tools().Brush().width, 3);
    EXPECT_EQ(form->editor.tools().Brush().height, 2);
    EXPECT_EQ(part(2), "Brush 3 x 2");
    gridkey('B');
    click(1, 1);
    const std::vector<std::string> now = cells(*form);
    EXPECT_EQ(now[1], "o.w........o");
    EXPECT_EQ(now[2], "oooo.......o");
    undoes(*loaded);
}

// Hovering: the cell under the pointer and its bytes; a selection's size.
TEST_F(Win32Paint, StatusBar)
{
    HWND bar = form->Impl().statusbar;
    ASSERT_TRUE(bar && ::IsWindowVisible(bar));
    moveto(6, 4, 0);
    EXPECT_EQ(part(0), "X 6, Y 4: " + form->map->Cells(6, 4) + " 130 0 0 0");
    EXPECT_EQ(shownpart(bar, 0), part(0));
    moveto(3, 2, 0);
    EXPECT_EQ(shownpart(bar, 0), "X 3, Y 2: 0 0 0 0");
    EXPECT_EQ(shownpart(bar, 3), "Zoom 100%");
    ::SetFocus(grid());
    typekey(VK_RIGHT, false, true);
    typekey(VK_DOWN, false, true);
    EXPECT_TRUE(pumpuntil([&] { return shownpart(bar, 4) == "2 x 2 selected"; }));
    // the pointer leaves: nothing under it
    ::SendMessageW(grid(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(shownpart(bar, 0), "");
    // hidden from the View menu: the window lower by it, the client area
    // as it was
    RECT window, shown;
    ::GetWindowRect(hwnd(*form), &window);
    const int width = form->ClientWidth(), height = form->ClientHeight();
    EXPECT_EQ(joined(choose('V', "Status bar")), "");
    EXPECT_FALSE(::IsWindowVisible(bar));
    EXPECT_EQ(form->ClientWidth(), width);
    EXPECT_EQ(form->ClientHeight(), height);
    ::GetWindowRect(hwnd(*form), &shown);
    EXPECT_LT(shown.bottom - shown.top, window.bottom - window.top);
    EXPECT_EQ(joined(choose('V', "Status bar")), "");
    ::GetWindowRect(hwnd(*form), &shown);
    EXPECT_EQ(shown.bottom - shown.top, window.bottom - window.top);
}

// F9: the palette at the right, the window wider by it; a click on an
// item makes it the brush.
TEST_F(Win32Paint, Palette)
{
    RECT before;
    ::GetWindowRect(hwnd(*form), &before);
    const RECT area = clientarea(hwnd(*form));
    gridkey(VK_F9);
    HWND list = hwnd(*form->ListBox1);
    ASSERT_TRUE(::IsWindowVisible(list));
    RECT after;
    ::GetWindowRect(hwnd(*form), &after);
    EXPECT_EQ((after.right - after.left) - (before.right - before.left), 190);
    const RECT now = clientarea(hwnd(*form));
    EXPECT_EQ(now.right - now.left, area.right - area.left);
    EXPECT_EQ(now.bottom - now.top, area.bottom - area.top);
    EXPECT_EQ(form->ListBox1->Count(), 3);
    EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    wchar_t text[128] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 127;
    ::SendMessageW(list, LVM_GETITEMTEXTW, 0, LPARAM(&item));
    EXPECT_EQ(narrow(text), "blank, 0 0 0 0: 74 cells");
    RECT r{};
    r.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETITEMRECT, 2, LPARAM(&r));
    const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::PostMessageW(list, WM_LBUTTONUP, 0, middle);
    EXPECT_TRUE(pumpuntil([&] { return form->editor.tools().Brush().cells.at(0).props[0] == 130; }));
    gridkey(VK_F9);
    ::GetWindowRect(hwnd(*form), &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

// View > Map beneath > Map 2: the 0 cells of map 1 show map 2's colour
// faint (at a third, over white) in the grid's drawing (PrintWindow),
// without the colour view too.
TEST_F(Win32Paint, MapBeneath)
{
    std::vector<std::string> view, beneath;
    modals m;
    m.menu(view, "Map beneath", nullptr, true);
    m.menu(beneath, "Map 2");
    EXPECT_EQ(joined(alt('V', m)), "");
    EXPECT_EQ(beneath, (std::vector<std::string>{"None (on)", "Map 1", "Map 2"}));
    EXPECT_EQ(form->editor.maps().beneath(), 2);
    pump();
    // a pixel inside cell (col, row), clear of its grid lines
    auto pixel = [this](int col, int row) {
        const int pitch = form->map->State().Pitch();
        return drawn(*form->map)(col * pitch + 4, row * pitch + 4);
    };
    auto colour = [](rgb c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
    const std::uint32_t blank = rgbof(::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pixel(3, 2), colour(blended(white, palette[203], 33)));
    EXPECT_EQ(pixel(6, 5), blank);  // a wall: no map beneath it
    form->colourview();
    EXPECT_EQ(pixel(3, 2), colour(blended(white, palette[203], 33)));
    EXPECT_EQ(pixel(6, 5), colour(palette[130]));
}
