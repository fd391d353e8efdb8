// Form1 on the Win32 back end, driven with real window messages. Win32Form:
// the layout, Load with its summary, the error box and its owner, the
// selector, Save over an existing file, both exports, and files from the
// command line and dropped on the window. Win32Grid: the drag edit with the
// inspector, undo and redo by the keys, the mouse lost or a command's key
// during a press, a click by the system's input in an enlarged window.
// Win32View: the colour view, the zoom, the cell dialog, the grid's menu.
// Win32Clipboard: the clipboard's keys. The common dialogs and message
// boxes are answered through their window handles.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cellpixels.h"
#include "displaytext.h"
#include "ds1builder.h"
#include "enlargedclick.h"
#include "format/cp1252.h"
#include "format/gridchar.h"
#include "format/readds1.h"
#include "formdriver.h"
#include "griddrawing.h"
#include "gridlook.h"
#include "importhook.h"
#include "modals.h"
#include "palette.h"
#include "samecells.h"
#include "tapplication.h"
#include "tclipboard.h"
#include "tempdir.h"
#include "tform1.h"
#include "win32controls.h"

namespace {

// The middle of a cell in the grid's client area, the grid scrolled to its
// first column and row.
LPARAM at(const TStringGrid& grid, int col, int row)
{
    const int pitch = grid.State().Pitch();
    return MAKELPARAM(col * pitch + pitch / 2, row * pitch + pitch / 2);
}

// A left drag from one cell to another with the grid's messages.
void drag(const TStringGrid& grid, int c0, int r0, int c1, int r1)
{
    HWND h = hwnd(grid);
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at(grid, c0, r0));
    ::SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, at(grid, c1, r1));
    ::SendMessageW(h, WM_LBUTTONUP, 0, at(grid, c1, r1));
}

// The place of a control in the form's client area: the part of the
// window's client area under the tool bar and above the status bar that
// the controls are placed in.
RECT placeof(const TForm& form, const TControl& c)
{
    RECT r;
    ::GetWindowRect(hwnd(c), &r);
    ::MapWindowPoints(nullptr, hwnd(form), reinterpret_cast<POINT*>(&r), 2);
    const RECT area = clientarea(hwnd(form));
    ::OffsetRect(&r, -area.left, -area.top);
    return r;
}

// What the window's client area holds beside the form's: the bars' height
// and the docked palette's width.
SIZE barsof(const TForm& form)
{
    RECT client;
    ::GetClientRect(hwnd(form), &client);
    const RECT area = clientarea(hwnd(form));
    return {client.right - (area.right - area.left), client.bottom - (area.bottom - area.top)};
}

// The menu bar lies on one line across the window's width, above the
// client area, which it touches, inside the window's outer rectangle.
void expectbarabove(const TForm& form)
{
    HWND h = hwnd(form);
    ASSERT_NE(::GetMenu(h), nullptr);
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(::GetMenuBarInfo(h, OBJID_MENU, 0, &bar));
    RECT outer, client;
    ::GetWindowRect(h, &outer);
    ::GetClientRect(h, &client);
    ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_GT(bar.rcBar.bottom - bar.rcBar.top, 0);
    EXPECT_LT(bar.rcBar.bottom - bar.rcBar.top, 2 * ::GetSystemMetrics(SM_CYMENU));
    EXPECT_GT(bar.rcBar.top, outer.top);
    EXPECT_LE(bar.rcBar.left, client.left);
    EXPECT_GE(bar.rcBar.right, client.right);
    // the bar ends where the client area begins (give or take the line
    // between them, which systems count to either side)
    EXPECT_LE(std::abs(bar.rcBar.bottom - client.top), 2) << bar.rcBar.bottom << " " << client.top;
}

LOGFONTW fontof(HWND h)
{
    LOGFONTW lf{};
    ::GetObjectW(HFONT(::SendMessageW(h, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
}

std::string inspector(const TForm1& f)
{
    return text(*f.Label4) + " " + text(*f.Label5) + " " + text(*f.Label1) + " " + text(*f.Label2) + " " +
           text(*f.Label3) + " " + text(*f.Label13);
}

}  // namespace

TEST(Win32Form, Layout)
{
    auto form = showform();
    EXPECT_EQ(text(hwnd(*form)), "Form1");
    EXPECT_EQ(form->ClientWidth(), 688);
    EXPECT_EQ(form->ClientHeight(), 553);
    RECT outer;
    ::GetWindowRect(hwnd(*form), &outer);
    EXPECT_EQ(outer.left, 192);
    EXPECT_EQ(outer.top, 107);
    // the menu bar between the frame's top and the client area, whose top
    // left corner the controls' places below are measured from
    expectbarabove(*form);

    struct place {
        const TControl& c;
        int left, top, width, height;
        const char* text;
    };
    const TForm1& f = *form;
    const place places[] = {
        {*f.map, 0, 0, 688, 345, ""},
        {*f.Button1, 16, 352, 75, 25, "Load"},
        {*f.Button5, 16, 416, 75, 25, "Save"},
        {*f.Memo2, 270, 376, 415, 180, ""},
        {*f.move, 176, 360, 57, 17, "move?"},
        {*f.Button2, 272, 348, 177, 25, "Save end part of ds1 to file (RAW)"},
        {*f.ScrollBar1, 152, 424, 73, 13, ""},
        {*f.Button3, 488, 348, 193, 25, "Save end part of ds1 to file (Filtered)"},
    };
    for (const place& p : places) {
        const RECT r = placeof(f, p.c);
        EXPECT_EQ(r.left, p.left) << p.text;
        EXPECT_EQ(r.top, p.top) << p.text;
        EXPECT_EQ(r.right - r.left, p.width) << p.text;
        EXPECT_EQ(r.bottom - r.top, p.height) << p.text;
        EXPECT_EQ(text(p.c), p.text);
    }

    // labels at their places, sized to their text
    const place labels[] = {
        {*f.Label21, 152, 408, 0, 0, "Map: "}, {*f.Label10, 6, 448, 0, 0, "Props:"}, {*f.Label1, 6, 464, 0, 0, "1"},
        {*f.Label2, 6, 488, 0, 0, "1"},        {*f.Label3, 6, 512, 0, 0, "1"},       {*f.Label13, 6, 536, 0, 0, "1"},
        {*f.Label4, 134, 464, 0, 0, "X:"},     {*f.Label5, 134, 488, 0, 0, "Y:"},
    };
    for (const place& p : labels) {
        const RECT r = placeof(f, p.c);
        EXPECT_EQ(r.left, p.left) << p.text;
        EXPECT_EQ(r.top, p.top) << p.text;
        EXPECT_GT(r.right - r.left, 0) << p.text;
        EXPECT_GE(r.bottom - r.top, 11) << p.text;
        EXPECT_EQ(text(p.c), p.text);
    }

    // the fonts: the window's, the grid's, the large one
    struct fontcase {
        HWND h;
        const wchar_t* face;
        int height;
        bool bold;
        int charset;
    };
    const fontcase fonts[] = {
        {hwnd(*f.Button1), L"MS Sans Serif", -11, false, ANSI_CHARSET},
        {hwnd(*f.Label21), L"MS Sans Serif", -11, false, ANSI_CHARSET},
        {hwnd(*f.map), L"Courier New", -13, true, ANSI_CHARSET},
        {hwnd(*f.Label1), L"Courier New", -19, true, EASTEUROPE_CHARSET},
        {hwnd(*f.Label4), L"Courier New", -19, true, EASTEUROPE_CHARSET},
    };
    for (const fontcase& c : fonts) {
        const LOGFONTW lf = fontof(c.h);
        EXPECT_EQ(std::wstring(lf.lfFaceName), c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight >= FW_BOLD, c.bold);
        EXPECT_EQ(lf.lfCharSet, c.charset);
    }

    // Tab goes through the controls in their tab order
    const HWND order[] = {hwnd(*f.Button1), hwnd(*f.Button5), hwnd(*f.Memo2),      hwnd(*f.map),
                          hwnd(*f.move),    hwnd(*f.Button2), hwnd(*f.ScrollBar1), hwnd(*f.Button3)};
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(::GetNextDlgTabItem(hwnd(f), order[i], FALSE), order[(i + 1) % std::size(order)]) << i;

    // the selector and the grid before any load
    EXPECT_EQ(f.ScrollBar1->Min(), 1);
    EXPECT_EQ(f.ScrollBar1->Max(), 20);
    EXPECT_EQ(f.ScrollBar1->Position(), 1);
    EXPECT_EQ(f.map->ColCount(), 5);
    EXPECT_EQ(f.map->RowCount(), 5);
}

// The grid takes the room beyond the designed size and gives it back down
// to five rows; the controls under it keep their arrangement and their
// distance to the bottom edge, Memo2 to the right edge too; the current
// cell stays in view. Below the least size the window stops.
TEST(Win32Form, LayoutFollowsTheWindowsSize)
{
    tempdir dir;
    auto form = showform();
    ds1builder large;
    large.xsize = 63;
    large.ysize = 63;
    writefile(dir / "large.ds1", large.build());
    ASSERT_EQ(joined(load(*form, dir / "large.ds1")), "");
    form->map->Select(40, 50);

    struct sizecase {
        const char* what;
        int width, height;    // asked for
        int cwidth, cheight;  // the client area that results
    };
    const sizecase cases[] = {
        // (the screen of the tests is 1024 x 768, which the window and its
        // bars stay within)
        {"designed", 688, 553, 688, 553}, {"larger", 1000, 650, 1000, 650},  {"wider", 1000, 553, 1000, 553},
        {"lower", 688, 400, 688, 400},    {"the least", 688, 308, 688, 308}, {"below the least", 500, 200, 688, 308},
    };
    const TForm1& f = *form;
    for (const sizecase& c : cases) {
        // as the user sizes it: the outer rectangle for the client area asked
        // and the bars above and under it
        const SIZE bars = barsof(f);
        RECT outer{0, 0, c.width + bars.cx, c.height + bars.cy};
        ::AdjustWindowRectEx(&outer, DWORD(::GetWindowLongPtrW(hwnd(f), GWL_STYLE)), ::GetMenu(hwnd(f)) != nullptr,
                             DWORD(::GetWindowLongPtrW(hwnd(f), GWL_EXSTYLE)));
        ::SetWindowPos(hwnd(f), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(f.ClientWidth(), c.cwidth) << c.what;
        EXPECT_EQ(f.ClientHeight(), c.cheight) << c.what;
        {
            SCOPED_TRACE(c.what);
            expectbarabove(f);
        }
        const int dx = c.cwidth - 688, dy = c.cheight - 553;
        const RECT grid = placeof(f, *f.map);
        EXPECT_EQ(grid.left, 0) << c.what;
        EXPECT_EQ(grid.top, 0) << c.what;
        EXPECT_EQ(grid.right, c.cwidth) << c.what;
        EXPECT_EQ(grid.bottom, 345 + dy) << c.what;
        const struct {
            const TControl& c;
            int left, top, width, height;
        } under[] = {
            {*f.Button1, 16, 352, 75, 25},       {*f.Button5, 16, 416, 75, 25},     {*f.move, 176, 360, 57, 17},
            {*f.Button2, 272, 348, 177, 25},     {*f.ScrollBar1, 152, 424, 73, 13}, {*f.Button3, 488, 348, 193, 25},
            {*f.Memo2, 270 + dx, 376, 415, 180},
        };
        for (const auto& u : under) {
            const RECT r = placeof(f, u.c);
            EXPECT_EQ(r.left, u.left) << c.what << " " << text(u.c);
            EXPECT_EQ(r.top, u.top + dy) << c.what << " " << text(u.c);
            EXPECT_EQ(r.right - r.left, u.width) << c.what << " " << text(u.c);
            EXPECT_EQ(r.bottom - r.top, u.height) << c.what << " " << text(u.c);
        }
        const struct {
            const TLabel& l;
            int left, top;
        } labels[] = {
            {*f.Label21, 152, 408}, {*f.Label10, 6, 448}, {*f.Label1, 6, 464},   {*f.Label2, 6, 488},
            {*f.Label3, 6, 512},    {*f.Label13, 6, 536}, {*f.Label4, 134, 464}, {*f.Label5, 134, 488},
        };
        for (const auto& l : labels) {
            const RECT r = placeof(f, l.l);
            EXPECT_EQ(r.left, l.left) << c.what << " " << text(l.l);
            EXPECT_EQ(r.top, l.top + dy) << c.what << " " << text(l.l);
        }
        const gridstate& s = f.map->State();
        EXPECT_EQ(s.Col(), 40);
        EXPECT_EQ(s.Row(), 50);
        EXPECT_TRUE(s.Col() >= s.LeftCol() && s.Col() < s.LeftCol() + s.FullCols() && s.Row() >= s.TopRow() &&
                    s.Row() < s.TopRow() + s.FullRows())
            << c.what << ": the view from " << s.LeftCol() << "," << s.TopRow();
    }
}

// A click by the system's input beyond the designed grid of an enlarged
// window selects the cell under the pointer (enlargedclick.h).
TEST(Win32Grid, ClickInAnEnlargedWindow)
{
    tempdir dir;
    auto form = showform();
    expectenlargedclick(*form, dir);
}

TEST(Win32Form, LoadShowsTheSummaryAndClampsTheSelector)
{
    tempdir dir;
    auto form = showform();
    // the selector at 12 by its keys: End, then Left eight times
    HWND bar = hwnd(*form->ScrollBar1);
    ::SetFocus(bar);
    ::SendMessageW(bar, WM_KEYDOWN, VK_END, 0);
    for (int i = 0; i < 8; ++i)
        ::SendMessageW(bar, WM_KEYDOWN, VK_LEFT, 0);
    ASSERT_EQ(form->ScrollBar1->Position(), 12);
    EXPECT_EQ(text(*form->Label21), "Map: 12");
    EXPECT_EQ(form->map->ColCount(), 1);

    ds1builder b = threemaps();
    b.objmaps = 2;  // five maps
    writefile(dir / "five.ds1", b.build());
    EXPECT_EQ(joined(load(*form, dir / "five.ds1")), "");
    EXPECT_EQ(form->ScrollBar1->Max(), 5);
    EXPECT_EQ(form->ScrollBar1->Position(), 5);
    EXPECT_EQ(text(*form->Label21), "Map: 5");
    EXPECT_EQ(form->map->ColCount(), 6);
    EXPECT_EQ(form->map->RowCount(), 4);
    EXPECT_EQ(text(*form->Memo2), "Filetype: 7\r\nXsize: 5\r\nYsize: 3\r\nAct: 1\r\nTilesnum: 3\r\n"
                                  "Tilename: floor\r\nTilename: \r\nTilename: wall\r\n"
                                  "Object maps: 2 Floor maps: 0");
    EXPECT_EQ(form->Memo2->Lines.Count(), 9);
    // the grid shows map 5 in the system's ANSI code page
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(form->map->Cells(x, y), utf8(displaychar(gridbyte(b.prop(5, x, y, 0))))) << x << "," << y;
}

TEST(Win32Form, ErrorBoxLeavesTheView)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "good.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "good.ds1")), "");
    bytes cut = threemaps().build();
    cut.resize(40);
    writefile(dir / "cut.ds1", cut);

    struct errorcase {
        std::string name;
        std::string message;
    };
    const errorcase cases[] = {
        {"missing.ds1", "File not found."},
        {"cut.ds1", "Read beyond end of file."},
    };
    for (const errorcase& c : cases) {
        const std::string memo = text(*form->Memo2);
        modals m;
        std::vector<std::string> boxes;
        m.type(L"Open File", dir / c.name);
        m.answer(towide(Application.Title), IDOK, boxes);
        EXPECT_EQ(joined(click(*form->Button1, m)), "") << c.name;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_EQ(text(*form->Memo2), memo);
        EXPECT_EQ(form->ScrollBar1->Max(), 3);
        EXPECT_EQ(form->map->ColCount(), 6);
        EXPECT_EQ(text(*form->Label21), "Map: 1");
    }
    EXPECT_EQ(Application.Title, "win32formtest");
}

TEST(Win32Grid, DragCopiesAndMovesWithTheInspector)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    const auto before = std::make_unique<ds1t>(form->editor.document());
    auto number = [](int n) { return std::to_string(n); };
    auto props = [&](const cellt& c) {
        return number(c.props[0]) + " " + number(c.props[1]) + " " + number(c.props[2]) + " " + number(c.props[3]);
    };

    // copy: the inspector shows the destination from before the copy
    drag(*form->map, 1, 1, 3, 2);
    EXPECT_EQ(form->map->Col(), 3);
    EXPECT_EQ(form->map->Row(), 2);
    EXPECT_EQ(inspector(*form), "X: 3 Y: 2 " + props(before->cell(1, 3, 2)));
    EXPECT_EQ(props(form->editor.document().cell(1, 3, 2)), props(before->cell(1, 1, 1)));
    EXPECT_EQ(props(form->editor.document().cell(1, 1, 1)), props(before->cell(1, 1, 1)));
    EXPECT_EQ(props(form->editor.document().cell(2, 3, 2)), props(before->cell(2, 3, 2)));

    // move: "move?" checked by a click, the source cleared
    ::SendMessageW(hwnd(*form->move), BM_CLICK, 0, 0);
    ASSERT_TRUE(form->move->Checked());
    drag(*form->map, 3, 2, 0, 0);
    EXPECT_EQ(inspector(*form), "X: 0 Y: 0 " + props(before->cell(1, 0, 0)));
    EXPECT_EQ(props(form->editor.document().cell(1, 0, 0)), props(before->cell(1, 1, 1)));
    EXPECT_EQ(props(form->editor.document().cell(1, 3, 2)), "0 0 0 0");
    EXPECT_EQ(form->map->Cells(3, 2), " ");

    // keys and the wheel move the current cell and the inspector, never copy
    const auto edited = std::make_unique<ds1t>(form->editor.document());
    HWND grid = hwnd(*form->map);
    ::SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageW(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    EXPECT_EQ(inspector(*form), "X: 1 Y: 1 " + props(edited->cell(1, 1, 1)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(props(form->editor.document().cell(1, x, y)), props(edited->cell(1, x, y)));
}

TEST(Win32Form, SaveOverAnExistingFile)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    drag(*form->map, 0, 0, 5, 3);

    modals m;
    std::vector<std::string> asked;
    m.type(L"Save file", dir / "map.ds1");
    m.answer(L"Save file", IDYES, asked);
    EXPECT_EQ(joined(click(*form->Button5, m)), "");
    EXPECT_EQ(asked.size(), 1u);
    const auto saved = readds1(dir / "map.ds1");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(saved->cell(1, x, y).props[k], form->editor.document().cell(1, x, y).props[k]);
    EXPECT_EQ(saved->cell(1, 5, 3).props[0], threemaps().prop(1, 0, 0, 0));
    EXPECT_EQ(saved->endpart, form->editor.document().endpart);
}

TEST(Win32Form, BothExports)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");

    // names typed without extension get ".txt"
    modals raw;
    raw.type(L"", dir / "raw");
    EXPECT_EQ(joined(click(*form->Button2, raw)), "");
    EXPECT_EQ(readfile(dir / "raw.txt"), threemaps().endpart);

    modals listing;
    listing.type(L"", dir / "list");
    EXPECT_EQ(joined(click(*form->Button3, listing)), "");
    const bytes list = readfile(dir / "list.txt");
    EXPECT_EQ(std::string(list.begin(), list.end()), "1\r\n5\t9\t13\t17\t\r\n");
}

namespace {

// Files dropped on a window, as Explorer drops them.
void dropfiles(HWND on, const std::vector<std::string>& names)
{
    std::wstring list;
    for (const std::string& n : names)
        list += towide(n) + L'\0';
    list += L'\0';
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(drop + 1));
    ::GlobalUnlock(memory);
    ::SendMessageW(on, WM_DROPFILES, WPARAM(memory), 0);
}

}  // namespace

TEST(Win32Grid, UndoAndRedoWithTheKeys)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    const auto before = std::make_unique<ds1t>(form->editor.document());
    ::SendMessageW(hwnd(*form->move), BM_CLICK, 0, 0);
    drag(*form->map, 1, 1, 3, 2);
    const auto moved = std::make_unique<ds1t>(form->editor.document());
    ASSERT_EQ(props(moved->cell(1, 1, 1)), "0 0 0 0");
    // another map shown, the focus on the grid
    HWND bar = hwnd(*form->ScrollBar1);
    ::SendMessageW(bar, WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(form->editor.maps().edited(), 2);
    ::SetFocus(hwnd(*form->map));

    struct keycase {
        char letter;
        bool shift;
        const ds1t& cells;
    };
    const keycase cases[] = {
        {'Z', false, *before}, {'Y', false, *moved}, {'Z', false, *before}, {'Z', true, *moved}, {'Z', false, *before}};
    for (const keycase& k : cases) {
        const std::string name = std::string(k.shift ? "Ctrl+Shift+" : "Ctrl+") + k.letter;
        ctrlkey(k.letter, k.shift);
        EXPECT_EQ(props(form->editor.document().cell(1, 1, 1)), props(k.cells.cell(1, 1, 1))) << name;
        EXPECT_EQ(props(form->editor.document().cell(1, 3, 2)), props(k.cells.cell(1, 3, 2))) << name;
        EXPECT_EQ(form->ScrollBar1->Position(), 1) << name;
        EXPECT_EQ(text(*form->Label21), "Map: 1") << name;
        EXPECT_EQ(form->map->Cells(1, 1), utf8(displaychar(gridbyte(k.cells.cell(1, 1, 1).props[0])))) << name;
        EXPECT_EQ(inspector(*form), "X: 3 Y: 2 " + props(k.cells.cell(1, 3, 2))) << name;
    }

    // Save after the undo writes the file as it was
    modals m;
    std::vector<std::string> asked;
    m.type(L"Save file", dir / "map.ds1");
    m.answer(L"Save file", IDYES, asked);
    EXPECT_EQ(joined(click(*form->Button5, m)), "");
    EXPECT_EQ(readfile(dir / "map.ds1"), threemaps().build());

    // Ctrl+Z typed in Memo2 is Memo2's own
    ::SetFocus(hwnd(*form->Memo2));
    ctrlkey('Y');
    EXPECT_EQ(props(form->editor.document().cell(1, 1, 1)), props(before->cell(1, 1, 1)));
}

// The command line's file loads once the message loop runs, as main()
// queues it; a missing one shows the error box and leaves the window empty.
TEST(Win32Form, FileFromTheCommandLine)
{
    tempdir dir;
    auto form = showform();
    // a name in two scripts, which the ANSI code page cannot spell
    const std::string name = dir / "карта 東京.ds1";
    writefile(dir / "ascii.ds1", threemaps().build());
    ASSERT_TRUE(::MoveFileW(towide(dir / "ascii.ds1").c_str(), towide(name).c_str()));
    Application.Queue([&] { form->openfile(name); });
    EXPECT_TRUE(pumpuntil([&] { return form->ScrollBar1->Max() == 3; }));
    EXPECT_EQ(form->Memo2->Lines[5], "Tilename: floor");
    EXPECT_EQ(form->map->ColCount(), 6);
    EXPECT_EQ(form->OpenDialog1->FileName, name);

    auto empty = showform();
    modals m;
    std::vector<std::string> boxes;
    m.answer(towide(Application.Title), IDOK, boxes);
    EXPECT_EQ(joined(m.run([&] {
                  Application.Queue([&] { empty->openfile(dir / "missing.ds1"); });
                  pumpuntil([&] { return !boxes.empty(); });
              })),
              "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File not found.");
    EXPECT_EQ(empty->ScrollBar1->Max(), 20);
    EXPECT_EQ(empty->Memo2->Lines.Count(), 0);
    EXPECT_TRUE(::IsWindowVisible(hwnd(*empty)));
}

// Files dropped on the window: the first one loads.
TEST(Win32Form, DroppedFiles)
{
    tempdir dir;
    auto form = showform();
    ds1builder b = threemaps();
    b.objmaps = 2;
    writefile(dir / "five.ds1", b.build());
    writefile(dir / "three.ds1", threemaps().build());
    dropfiles(hwnd(*form), {dir / "five.ds1", dir / "three.ds1"});
    EXPECT_EQ(form->ScrollBar1->Max(), 5);
    EXPECT_EQ(form->OpenDialog1->FileName, dir / "five.ds1");
    EXPECT_EQ(text(*form->Label21), "Map: 1");
    EXPECT_EQ(form->Memo2->Lines[8], "Object maps: 2 Floor maps: 0");
}

// A file dropped on Form1 while a window of another thread is active (as
// from Explorer) fails to load: the error box is owned by Form1, which
// waits disabled behind it, as it does when Form1 is active.
TEST(Win32Form, BoxOwnedByTheFormWhenNoneOfItsWindowsIsActive)
{
    tempdir dir;
    auto form = showform();
    std::atomic<HWND> other{nullptr};
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread elsewhere([&] {
        HWND w = ::CreateWindowExW(0, L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(w);
        other = w;
        while (::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
        }
        ::DestroyWindow(w);
    });
    EXPECT_TRUE(pumpuntil([&] { return other && ::GetForegroundWindow() == other && !::GetActiveWindow(); }));

    modals m;
    HWND owner = nullptr;
    BOOL enabled = TRUE;
    std::string said;
    m.expect(towide(Application.Title), [&](HWND box) {
        said = modals::boxtext(box);
        if (said.empty())
            return false;
        owner = ::GetWindow(box, GW_OWNER);
        enabled = ::IsWindowEnabled(hwnd(*form));
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(box, IDOK)));
        return true;
    });
    EXPECT_EQ(joined(m.run([&] { dropfiles(hwnd(*form), {dir / "missing.ds1"}); })), "");
    ::SetEvent(done);
    elsewhere.join();
    ::CloseHandle(done);
    EXPECT_EQ(said, "File not found.");
    EXPECT_EQ(owner, hwnd(*form));
    EXPECT_FALSE(enabled);
}

namespace {

std::uint32_t colourof(std::uint8_t value)
{
    const rgb c = palette[value];
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

int pitchof(const TForm1& form)
{
    return form.map->State().Pitch();
}

// A map of cols x rows cells, each with a letter of its own ("!" to "~").
ds1builder lettered(int cols, int rows)
{
    ds1builder b;
    b.xsize = std::uint32_t(cols - 1);
    b.ysize = std::uint32_t(rows - 1);
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(k ? k : 120 + (L * 5 + x * 13 + y * 23) % 94); };
    return b;
}

std::string hexof(const cellt& c)
{
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.props[0], c.props[1], c.props[2], c.props[3]);
    return text;
}

// A block's text with "{x,y}" standing for the hex digits of that cell of
// map 1 in ds1.
std::string blockof(std::string pattern, const ds1t& ds1)
{
    for (int y = 0; y < ds1.rows(); ++y)
        for (int x = 0; x < ds1.columns(); ++x) {
            std::string name(1, '{');
            name += std::to_string(x) + ',' + std::to_string(y) + '}';
            for (std::size_t at; (at = pattern.find(name)) != std::string::npos;)
                pattern.replace(at, name.size(), hexof(ds1.cell(1, x, y)));
        }
    return pattern;
}

// The clipboard's text, read and put as another program does.
std::string clipboardtext()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return "(the clipboard could not be opened)";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
        if (const auto* units = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = units;
            ::GlobalUnlock(data);
        }
    ::CloseClipboard();
    return narrow(text);
}

void setclipboard(HWND owner, const std::string& text)
{
    const std::wstring units = towide(text);
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(wchar_t));
    auto* to = static_cast<wchar_t*>(::GlobalLock(memory));
    std::copy(units.begin(), units.end(), to);
    to[units.size()] = L'\0';
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

// Plays the user's steps on Form1, separated by "; ": "click c,r" (a left
// click on the grid), "shift click c,r", "dblclick c,r" (the second click of
// a double-click), "rclick c,r" (a right click), "move" (a click on
// "move?"), or a key with the focus on the grid ("shift+Right", "ctrl+C",
// "Delete", "F2", "Return").
void play(TForm1& form, const std::string& script)
{
    HWND grid = hwnd(*form.map);
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find("; ", start);
        if (end == std::string::npos)
            end = script.size();
        std::string step = script.substr(start, end - start);
        start = end + 2;
        if (step == "move") {
            ::SendMessageW(hwnd(*form.move), BM_CLICK, 0, 0);
            continue;
        }
        if (step.rfind("rclick ", 0) == 0) {
            const std::string at = step.substr(7);
            const LPARAM p = ::at(*form.map, std::stoi(at), std::stoi(at.substr(at.find(',') + 1)));
            ::SendMessageW(grid, WM_RBUTTONDOWN, MK_RBUTTON, p);
            ::SendMessageW(grid, WM_RBUTTONUP, 0, p);
            continue;
        }
        if (step.rfind("dblclick ", 0) == 0) {
            // the second press of a double-click, and its release
            const std::string at = step.substr(9);
            const LPARAM p = ::at(*form.map, std::stoi(at), std::stoi(at.substr(at.find(',') + 1)));
            ::SendMessageW(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, p);
            ::SendMessageW(grid, WM_LBUTTONUP, 0, p);
            continue;
        }
        if (step.rfind("click ", 0) == 0 || step.rfind("shift click ", 0) == 0) {
            const bool shift = step[0] == 's';
            const std::string at = step.substr(step.find(' ', shift ? 6 : 0) + 1);
            const LPARAM p = ::at(*form.map, std::stoi(at), std::stoi(at.substr(at.find(',') + 1)));
            ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON | (shift ? MK_SHIFT : 0), p);
            ::SendMessageW(grid, WM_LBUTTONUP, shift ? MK_SHIFT : 0, p);
            continue;
        }
        ::SetFocus(grid);
        const bool ctrl = step.rfind("ctrl+", 0) == 0;
        if (ctrl)
            step = step.substr(5);
        const bool shift = step.rfind("shift+", 0) == 0;
        if (shift)
            step = step.substr(6);
        const std::pair<const char*, WPARAM> keys[] = {
            {"Left", VK_LEFT}, {"Right", VK_RIGHT},   {"Up", VK_UP}, {"Down", VK_DOWN},     {"End", VK_END},
            {"Home", VK_HOME}, {"Delete", VK_DELETE}, {"F2", VK_F2}, {"Return", VK_RETURN},
        };
        WPARAM vk = step.size() == 1 ? WPARAM(step[0]) : 0;
        for (const auto& [name, code] : keys)
            if (step == name)
                vk = code;
        ASSERT_NE(vk, 0u) << step;
        typekey(vk, ctrl, shift);
    }
}

std::string selection(const TStringGrid& grid)
{
    const gridstate::area s = grid.Selection();
    return std::to_string(s.left) + "," + std::to_string(s.top) + "-" + std::to_string(s.right) + "," +
           std::to_string(s.bottom);
}

std::string current(const TStringGrid& grid)
{
    return std::to_string(grid.Col()) + "," + std::to_string(grid.Row());
}

// Gives the cells from (l, t) to (r, b) of map 1 the bytes value.
void fill(ds1t& ds1, int l, int t, int r, int b, const cellt& value)
{
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            ds1.setcell(1, x, y, value);
}

}  // namespace

// Ctrl+K: each cell in the colour of its first byte, its letter in black
// or white, read back from the grid's drawing; again, today's grid. It stays
// on for another map and another load.
TEST(Win32View, ColourView)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", lettered(6, 4).build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    ::SetFocus(hwnd(*form->map));
    const drawing plain = drawn(*form->map);
    EXPECT_TRUE(filled(plain.pixels(), 3 * 16, 2 * 16, 1, rgbof(::GetSysColor(COLOR_WINDOW))));

    ctrlkey('K');
    ASSERT_TRUE(form->map->Colours());
    const drawing coloured = drawn(*form->map);
    std::set<std::uint32_t> inks;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            if (x == form->map->Col() && y == form->map->Row())
                continue;
            const std::uint32_t colour = colourof(form->editor.document().cell(1, x, y).props[0]);
            const std::uint32_t ink = gridlook::ink(colour);
            inks.insert(ink);
            EXPECT_EQ(coloured(x * 16, y * 16), colour) << x << "," << y;
            EXPECT_TRUE(inked(coloured.pixels(), x * 16, y * 16, 15, colour, ink)) << x << "," << y;
            // the lines as before
            EXPECT_EQ(coloured(x * 16 + 15, y * 16 + 5), plain(x * 16 + 15, y * 16 + 5)) << x << "," << y;
        }
    EXPECT_EQ(inks.size(), 2u);

    ctrlkey('K');
    EXPECT_TRUE(drawn(*form->map).bits == plain.bits);

    ctrlkey('K');
    ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(form->editor.maps().edited(), 2);
    EXPECT_EQ(drawn(*form->map)(4 * 16, 3 * 16), colourof(form->editor.document().cell(2, 4, 3).props[0]));
    writefile(dir / "other.ds1", lettered(9, 7).build());
    ASSERT_EQ(joined(load(*form, dir / "other.ds1")), "");
    EXPECT_TRUE(form->map->Colours());
    EXPECT_EQ(drawn(*form->map)(8 * 16, 6 * 16),
              colourof(form->editor.document().cell(form->editor.maps().edited(), 8, 6).props[0]));
}

// Ctrl+Minus down to 4 pixels a cell shows the whole of a 64 x 64 map, each
// cell a square of its colour without lines or letters and no scroll bars;
// Ctrl+0, Ctrl+Plus, Ctrl with the wheel and the number pad's minus zoom
// again; without Ctrl the keys are no zoom.
TEST(Win32View, ZoomOutToTheWholeMap)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "64.ds1", lettered(64, 64).build());
    ASSERT_EQ(joined(load(*form, dir / "64.ds1")), "");
    HWND grid = hwnd(*form->map);
    ::SetFocus(grid);
    ctrlkey('K');
    std::vector<int> sizes;
    for (int i = 0; i < 5; ++i) {
        ctrlkey(VK_OEM_MINUS);
        sizes.push_back(pitchof(*form));
    }
    EXPECT_EQ(sizes, (std::vector<int>{12, 8, 6, 4, 4}));
    EXPECT_EQ(::GetWindowLongPtrW(grid, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    const drawing d = drawn(*form->map);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x != form->map->Col() || y != form->map->Row()) {
                EXPECT_TRUE(
                    filled(d.pixels(), x * 4, y * 4, 4, colourof(form->editor.document().cell(1, x, y).props[0])))
                    << x << "," << y;
            }
    EXPECT_EQ(d(64 * 4, 10), rgbof(::GetSysColor(COLOR_BTNFACE)));

    const struct {
        WPARAM key;
        bool ctrl;
        int pitch;
    } keys[] = {{'0', true, 16},  {VK_OEM_PLUS, true, 24}, {VK_SUBTRACT, true, 16}, {VK_OEM_MINUS, false, 16},
                {'0', false, 16}, {VK_ADD, true, 24},      {VK_NUMPAD0, true, 16}};
    for (const auto& k : keys) {
        typekey(k.key, k.ctrl, false);
        EXPECT_EQ(pitchof(*form), k.pitch) << k.key << (k.ctrl ? " with Ctrl" : "");
    }
    ::SendMessageW(grid, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(pitchof(*form), 8);
    ::SendMessageW(grid, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(WHEEL_DELTA)), 0);
    EXPECT_EQ(pitchof(*form), 12);
}

// A drag at 8 pixels a cell copies, and with move? moves, the cell under
// the press onto the cell under the release.
TEST(Win32Grid, DragAtEightPixels)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    ::SetFocus(hwnd(*form->map));
    ctrlkey(VK_OEM_MINUS);
    ctrlkey(VK_OEM_MINUS);
    ASSERT_EQ(pitchof(*form), 8);
    const auto before = std::make_unique<ds1t>(form->editor.document());

    drag(*form->map, 1, 1, 4, 3);
    EXPECT_EQ(inspector(*form), "X: 4 Y: 3 " + props(before->cell(1, 4, 3)));
    EXPECT_EQ(props(form->editor.document().cell(1, 4, 3)), props(before->cell(1, 1, 1)));
    EXPECT_EQ(props(form->editor.document().cell(1, 1, 1)), props(before->cell(1, 1, 1)));

    ::SendMessageW(hwnd(*form->move), BM_CLICK, 0, 0);
    drag(*form->map, 5, 0, 4, 0);
    EXPECT_EQ(inspector(*form), "X: 4 Y: 0 " + props(before->cell(1, 4, 0)));
    EXPECT_EQ(props(form->editor.document().cell(1, 4, 0)), props(before->cell(1, 5, 0)));
    EXPECT_EQ(props(form->editor.document().cell(1, 5, 0)), "0 0 0 0");
}

// The context-menu key and Shift+F10 on the grid open the menu of its
// commands below and right of the current cell, each enabled where it can
// act; the chosen one runs, and Escape runs none.
TEST(Win32View, MenuOfTheGridsCommands)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    HWND grid = hwnd(*form->map);
    ::SetFocus(grid);
    ::SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);

    // text that is not a block: Paste can't act
    setclipboard(hwnd(*form), "not cells");
    std::vector<std::string> items;
    POINT at{};
    modals zoom;
    zoom.menu(items, "Zoom out", &at);
    EXPECT_EQ(joined(zoom.run([] { typekey(VK_APPS, false, false); })), "");
    EXPECT_EQ(items, (std::vector<std::string>{
                         "Undo\tCtrl+Z (off)", "Redo\tCtrl+Y (off)", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                         "Paste\tCtrl+V (off)", "Clear\tDel", "Select all\tCtrl+A", "Select none\tCtrl+Shift+A (off)",
                         "Invert selection\tCtrl+I", "Edit cell...\tF2", "-", "Colour view\tCtrl+K",
                         "Zoom in\tCtrl+Plus", "Zoom out\tCtrl+Minus", "Actual size\tCtrl+0 (off)"}));
    POINT cell{2 * 16, 1 * 16};
    ::ClientToScreen(grid, &cell);
    EXPECT_EQ(at.x, cell.x);
    EXPECT_EQ(at.y, cell.y);
    EXPECT_EQ(pitchof(*form), 12);

    drag(*form->map, 1, 1, 2, 2);
    const auto edited = std::make_unique<ds1t>(form->editor.document());
    modals colours;
    colours.menu(items, "Colour view");
    EXPECT_EQ(joined(colours.run([] { typekey(VK_F10, false, true); })), "");
    EXPECT_EQ(items, (std::vector<std::string>{"Undo\tCtrl+Z", "Redo\tCtrl+Y (off)", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                                               "Paste\tCtrl+V (off)", "Clear\tDel", "Select all\tCtrl+A",
                                               "Select none\tCtrl+Shift+A (off)", "Invert selection\tCtrl+I",
                                               "Edit cell...\tF2", "-", "Colour view\tCtrl+K", "Zoom in\tCtrl+Plus",
                                               "Zoom out\tCtrl+Minus", "Actual size\tCtrl+0"}));
    EXPECT_TRUE(form->map->Colours());

    // a block on the clipboard: Paste can
    setclipboard(hwnd(*form), "01020304\r\n");
    modals undo;
    undo.menu(items, "Undo");
    EXPECT_EQ(joined(undo.run([] { typekey(VK_APPS, false, false); })), "");
    EXPECT_NE(std::find(items.begin(), items.end(), "Colour view\tCtrl+K (on)"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Paste\tCtrl+V"), items.end());
    EXPECT_NE(props(form->editor.document().cell(1, 2, 2)), props(edited->cell(1, 2, 2)));

    const auto undone = std::make_unique<ds1t>(form->editor.document());
    modals cancel;
    cancel.menu(items, "");
    EXPECT_EQ(joined(cancel.run([] { typekey(VK_APPS, false, false); })), "");
    EXPECT_EQ(pitchof(*form), 12);
    EXPECT_TRUE(form->map->Colours());
    EXPECT_EQ(props(form->editor.document().cell(1, 2, 2)), props(undone->cell(1, 2, 2)));
}

// The clipboard keys on the grid with a selection made by Shift and the
// keys, and the right button's clear with move?: the clipboard's text (CR LF
// line ends) and the cells edited; each edit undone with the selection it
// was made on and its top-left cell current, and made again.
TEST(Win32Clipboard, ClipboardKeys)
{
    tempdir dir;
    auto form = loadedform(dir);
    const auto before = std::make_unique<ds1t>(form->editor.document());
    const cellt zero{};

    struct keycase {
        const char* name;
        std::string clip;  // put on the clipboard first, if any
        std::string script;
        std::string after;  // the clipboard after it, "{x,y}" a cell's hex digits
        std::function<void(ds1t&)> edits;
        std::string selected;
        std::string undone;  // the current cell after an undo
    };
    const keycase cases[] = {
        {"Shift+arrows, Ctrl+C", "", "click 1,1; shift+Right; shift+Down; ctrl+C", "{1,1}\t{2,1}\r\n{1,2}\t{2,2}\r\n",
         nullptr, "1,1-2,2", ""},
        {"Ctrl+V elsewhere, clipped at the edges", "", "click 4,3; ctrl+V", "{1,1}\t{2,1}\r\n{1,2}\t{2,2}\r\n",
         [&](ds1t& d) {
             d.setcell(1, 4, 3, before->cell(1, 1, 1));
             d.setcell(1, 5, 3, before->cell(1, 2, 1));
         },
         "4,3-4,3", "4,3"},
        {"Delete", "", "click 0,0; shift+Right; Delete", "{1,1}\t{2,1}\r\n{1,2}\t{2,2}\r\n",
         [&](ds1t& d) { fill(d, 0, 0, 1, 0, zero); }, "0,0-1,0", "0,0"},
        {"Ctrl+X", "", "click 2,2; shift+Left; ctrl+X", "{1,2}\t{2,2}\r\n", [&](ds1t& d) { fill(d, 1, 2, 2, 2, zero); },
         "1,2-2,2", "1,2"},
        {"Ctrl+V of one cell fills the selection", "0102030a", "click 3,0; shift+Down; shift+Right; ctrl+V", "0102030a",
         [&](ds1t& d) {
             fill(d, 3, 0, 4, 1, cellt{{1, 2, 3, 10}});
         },
         "3,0-4,1", "3,0"},
        {"Ctrl+A, Delete", "", "click 2,1; ctrl+A; Delete", "0102030a", [&](ds1t& d) { fill(d, 0, 0, 5, 3, zero); },
         "0,0-5,3", "0,0"},
        {"a right click with move? on a selection clears the current cell", "",
         "click 1,1; move; shift+Right; shift+Down; rclick 4,3", "0102030a",
         [&](ds1t& d) { fill(d, 1, 1, 1, 1, zero); }, "1,1-2,2", "1,1"},
    };
    for (const keycase& c : cases) {
        if (!c.clip.empty())
            setclipboard(hwnd(*form), c.clip);
        play(*form, c.script);
        auto expected = std::make_unique<ds1t>(*before);
        if (c.edits)
            c.edits(*expected);
        EXPECT_TRUE(samecells(form->editor.document(), *expected)) << c.name;
        EXPECT_EQ(clipboardtext(), blockof(c.after, *before)) << c.name;
        EXPECT_EQ(selection(*form->map), c.selected) << c.name;
        if (!c.edits)
            continue;
        for (const char letter : {'Z', 'Y', 'Z'}) {
            play(*form, "Home");  // elsewhere first
            ctrlkey(letter);
            EXPECT_TRUE(samecells(form->editor.document(), letter == 'Z' ? *before : *expected))
                << c.name << " " << letter;
            EXPECT_EQ(selection(*form->map), c.selected) << c.name << " " << letter;
            EXPECT_EQ(current(*form->map), c.undone) << c.name << " " << letter;
        }
    }
}

// Text on the clipboard that is not a block: the error box, no change; a
// long text is read no further than its first line that can't belong.
TEST(Win32Clipboard, PasteOfTextThatIsNotABlock)
{
    tempdir dir;
    auto form = loadedform(dir);
    const auto before = std::make_unique<ds1t>(form->editor.document());
    const auto times = [](int n, const std::string& text) {
        std::string t;
        for (int i = 0; i < n; ++i)
            t += text;
        return t;
    };
    for (const std::string& clip :
         {std::string("hello"), times(233017, "98000000\t"), times(256, "98000000\r\n") + std::string(1 << 21, '0')}) {
        setclipboard(hwnd(*form), clip);
        modals m;
        std::vector<std::string> boxes;
        m.answer(towide(Application.Title), IDOK, boxes);
        EXPECT_EQ(joined(m.run([&] { play(*form, "click 1,1; ctrl+V"); })), "");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Invalid numeric input.");
        EXPECT_TRUE(samecells(form->editor.document(), *before));
        EXPECT_EQ(form->editor.history().undoable(), 0u);
    }
}

// The clipboard's text as UTF-8, or no more than its first bytes.
TEST(Win32Clipboard, ClipboardTextUpToABound)
{
    tempdir dir;
    auto form = loadedform(dir);
    setclipboard(hwnd(*form), "Stra\xC3\x9F"
                              "e");
    EXPECT_EQ(Clipboard.AsText(), "Stra\xC3\x9F"
                                  "e");
    EXPECT_EQ(Clipboard.AsTextUpTo(100), "Stra\xC3\x9F"
                                         "e");
    EXPECT_EQ(Clipboard.AsTextUpTo(6), "Stra\xC3\x9F");
    EXPECT_EQ(Clipboard.AsTextUpTo(5), "Stra\xC3");
    EXPECT_EQ(Clipboard.AsTextUpTo(0), "");
}

// A press and release with Shift held select from the current cell and
// edit nothing, also with "move?" checked; the selected cells are painted
// in the highlight colour.
TEST(Win32Grid, ShiftDragSelects)
{
    tempdir dir;
    auto form = loadedform(dir);
    const auto before = std::make_unique<ds1t>(form->editor.document());
    ::SendMessageW(hwnd(*form->move), BM_CLICK, 0, 0);
    play(*form, "Right");
    HWND grid = hwnd(*form->map);
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(*form->map, 2, 1));
    ::SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at(*form->map, 3, 2));
    ::SendMessageW(grid, WM_LBUTTONUP, MK_SHIFT, at(*form->map, 4, 2));
    EXPECT_EQ(selection(*form->map), "1,0-4,2");
    EXPECT_EQ(current(*form->map), "1,0");
    EXPECT_EQ(inspector(*form), "X: 1 Y: 0 " + props(before->cell(1, 1, 0)));
    EXPECT_TRUE(samecells(form->editor.document(), *before));

    ::UpdateWindow(grid);
    HDC dc = ::GetDC(grid);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int pitch = form->map->State().Pitch();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(::GetPixel(dc, x * pitch + 1, y * pitch + 1) == highlight, x >= 1 && x <= 4 && y <= 2)
                << x << "," << y;
    ::ReleaseDC(grid, dc);
}

// The cell dialog: F2, Enter and a double-click open it on the current
// cell; OK (Enter) gives every selected cell the bytes typed, as one step;
// Escape changes nothing; a bad field shows the error box and the dialog
// stays with what was typed. Save writes the cells typed.
TEST(Win32View, CellDialog)
{
    tempdir dir;
    auto form = loadedform(dir);
    const auto before = std::make_unique<ds1t>(form->editor.document());
    auto shownof = [&](int x, int y) {
        const cellt c = before->cell(1, x, y);
        return std::vector<std::string>{std::to_string(c.props[0]), std::to_string(c.props[1]),
                                        std::to_string(c.props[2]), std::to_string(c.props[3]), "focused, selected"};
    };

    struct dialogcase {
        const char* name;
        std::string script;
        const wchar_t* title;
        std::vector<std::string> typed;
        WPARAM finish;
        bool edits;
    };
    const dialogcase cases[] = {
        {"Escape", "click 2,1; F2", L"Cell 2, 1", {"1", "2"}, VK_ESCAPE, false},
        {"a double-click, Escape", "click 3,3; dblclick 3,3", L"Cell 3, 3", {}, VK_ESCAPE, false},
        {"Enter opens it; a fill",
         "click 1,2; shift+Right; Return",
         L"Cell 1, 2",
         {"1", "2", "3", "4"},
         VK_RETURN,
         true},
    };
    for (const dialogcase& c : cases) {
        std::vector<std::string> shown;
        modals m;
        m.expect(c.title, [&](HWND d) {
            typeinto(d, &shown, c.typed, c.finish);
            return true;
        });
        EXPECT_EQ(joined(m.run([&] { play(*form, c.script); })), "") << c.name;
        EXPECT_EQ(shown, shownof(form->map->Col(), form->map->Row())) << c.name;
        if (!c.edits) {
            EXPECT_TRUE(samecells(form->editor.document(), *before)) << c.name;
            continue;
        }
        auto expected = std::make_unique<ds1t>(*before);
        fill(*expected, 1, 2, 2, 2, cellt{{1, 2, 3, 4}});
        EXPECT_TRUE(samecells(form->editor.document(), *expected)) << c.name;
        EXPECT_EQ(inspector(*form), "X: 1 Y: 2 1 2 3 4");
        EXPECT_EQ(form->editor.history().undoable(), 1u);
        ctrlkey('Z');
        EXPECT_TRUE(samecells(form->editor.document(), *before));
        ctrlkey('Y');
    }

    // a bad field: the error box, and the dialog stays with what was typed
    const auto filled = std::make_unique<ds1t>(form->editor.document());
    std::vector<std::string> shown, kept, boxes;
    modals m;
    m.expect(L"Cell 0, 0", [&](HWND d) {
        typeinto(d, &shown, {"1", "2", "300", "4"}, VK_RETURN);
        return true;
    });
    m.answer(towide(Application.Title), IDOK, boxes);
    m.expect(
        L"Cell 0, 0",
        [&](HWND d) {
            for (HWND f : fieldsof(d))
                kept.push_back(text(f));
            ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
        true);
    EXPECT_EQ(joined(m.run([&] { play(*form, "click 0,0; F2"); })), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Invalid numeric input.");
    EXPECT_EQ(kept, (std::vector<std::string>{"1", "2", "300", "4"}));
    EXPECT_TRUE(samecells(form->editor.document(), *filled));

    // Save: the file loaded with the cells typed
    modals save;
    std::vector<std::string> asked;
    save.type(L"Save file", dir / "map.ds1");
    save.answer(L"Save file", IDYES, asked);
    EXPECT_EQ(joined(click(*form->Button5, save)), "");
    const ds1builder b = threemaps();
    bytes expected = b.build();
    for (int x : {1, 2})
        for (int k = 0; k < 4; ++k)
            expected[b.celloffset(1, x, 2) + std::size_t(k)] = std::uint8_t(k + 1);
    EXPECT_EQ(readfile(dir / "map.ds1"), expected);
}

// Each zoom key (the main keyboard's and the number pad's), Ctrl with the
// wheel, the menu's zoom and Ctrl+K keep the 3 x 2 cells selected near the
// map's far corner, with the current cell in view: Ctrl+C copies the same
// block, and Delete clears it.
TEST(Win32View, ZoomKeepsTheSelection)
{
    const struct {
        const char* name;
        std::vector<std::string> steps;
        int pitch;  // the cell size after them
    } cases[] = {
        {"Ctrl+Plus", {"+"}, 24},
        {"Ctrl+Minus", {"-"}, 12},
        {"the number pad's minus to the smallest", {"n-", "n-", "n-", "n-", "n-"}, 4},
        {"Ctrl+0", {"+", "+", "0"}, 16},
        {"Ctrl with the wheel", {"w240", "w-120"}, 24},
        {"Ctrl+K", {"K", "K", "K"}, 16},
        {"the menu's Zoom in", {"menu"}, 24},
    };
    for (const auto& c : cases) {
        tempdir dir;
        auto form = showform();
        writefile(dir / "map.ds1", lettered(64, 64).build());
        ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
        play(*form, "ctrl+End; Left; Up; shift+Left; shift+Left; shift+Up");
        ASSERT_EQ(selection(*form->map), "60,61-62,62");
        HWND grid = hwnd(*form->map);
        for (const std::string& step : c.steps) {
            if (step == "menu") {
                std::vector<std::string> items;
                modals m;
                m.menu(items, "Zoom in");
                EXPECT_EQ(joined(m.run([] { typekey(VK_APPS, false, false); })), "") << c.name;
            } else if (step[0] == 'w') {
                ::SendMessageW(grid, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(std::stoi(step.substr(1)))), 0);
            } else {
                ctrlkey(step == "+"    ? VK_OEM_PLUS
                        : step == "-"  ? VK_OEM_MINUS
                        : step == "n-" ? VK_SUBTRACT
                        : step == "0"  ? '0'
                                       : 'K');
            }
        }
        EXPECT_EQ(pitchof(*form), c.pitch) << c.name;
        EXPECT_EQ(selection(*form->map), "60,61-62,62") << c.name;
        EXPECT_EQ(current(*form->map), "62,62") << c.name;
        const gridstate& s = form->map->State();
        EXPECT_TRUE(s.Col() >= s.LeftCol() && s.Col() < s.LeftCol() + s.FullCols() && s.Row() >= s.TopRow() &&
                    s.Row() < s.TopRow() + s.FullRows())
            << c.name << ": the current cell is out of view";

        const auto before = std::make_unique<ds1t>(form->editor.document());
        play(*form, "ctrl+C");
        EXPECT_EQ(clipboardtext(), blockof("{60,61}\t{61,61}\t{62,61}\r\n{60,62}\t{61,62}\t{62,62}\r\n", *before))
            << c.name;
        play(*form, "Delete");
        auto expected = std::make_unique<ds1t>(*before);
        fill(*expected, 60, 61, 62, 62, cellt{});
        EXPECT_TRUE(samecells(form->editor.document(), *expected)) << c.name;
    }
}

// The grid loses the mouse during a press: WM_CANCELMODE (sent here to the
// grid, and to the form as Windows sends it to the active window when a
// dialog opens), another window taking the mouse (WM_CAPTURECHANGED), an
// error box shown while the button is held. The press is forgotten: its
// release on another cell copies, moves and clears nothing, also with
// move? checked; the next drag moves as ever.
TEST(Win32Grid, LostMouseMakesNoEdit)
{
    const struct {
        const char* name;
        UINT down, up;
        WPARAM held;
        std::function<void(TForm1&)> take;
    } cases[] = {
        {"WM_CANCELMODE, left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON,
         [](TForm1& f) { ::SendMessageW(hwnd(*f.map), WM_CANCELMODE, 0, 0); }},
        {"WM_CANCELMODE, right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON,
         [](TForm1& f) { ::SendMessageW(hwnd(*f.map), WM_CANCELMODE, 0, 0); }},
        {"WM_CANCELMODE to the form, the active window", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON,
         [](TForm1& f) { ::SendMessageW(hwnd(f), WM_CANCELMODE, 0, 0); }},
        {"another window takes the mouse", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON,
         [](TForm1& f) {
             ::SetCapture(hwnd(*f.Memo2));
             ::ReleaseCapture();
         }},
        {"an error box while the button is held", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON,
         [](TForm1& f) {
             setclipboard(hwnd(f), "hello");
             modals m;
             std::vector<std::string> boxes;
             m.answer(towide(Application.Title), IDOK, boxes);
             EXPECT_EQ(joined(m.run([] { ctrlkey('V'); })), "");
             EXPECT_EQ(boxes, std::vector<std::string>{"Invalid numeric input."});
         }},
    };
    for (const auto& c : cases) {
        tempdir dir;
        auto form = loadedform(dir);
        play(*form, "move; Right; Down");
        const auto before = std::make_unique<ds1t>(form->editor.document());
        HWND grid = hwnd(*form->map);
        ::SendMessageW(grid, c.down, c.held, at(*form->map, 3, 2));
        ::SendMessageW(grid, WM_MOUSEMOVE, c.held, at(*form->map, 4, 3));
        c.take(*form);
        EXPECT_NE(::GetCapture(), grid) << c.name;
        ::SendMessageW(grid, WM_MOUSEMOVE, c.held, at(*form->map, 5, 3));
        ::SendMessageW(grid, c.up, 0, at(*form->map, 5, 3));
        EXPECT_TRUE(samecells(form->editor.document(), *before)) << c.name;
        EXPECT_EQ(form->editor.history().undoable(), 0u) << c.name;

        drag(*form->map, 2, 2, 5, 1);
        auto expected = std::make_unique<ds1t>(*before);
        expected->setcell(1, 5, 1, before->cell(1, 2, 2));
        expected->setcell(1, 2, 2, cellt{});
        EXPECT_TRUE(samecells(form->editor.document(), *expected)) << c.name;
    }
}

// A command's key while the left button is held on the grid (Alt+Page Down
// to the next map; Ctrl+Z): the press is forgotten, as a menu or a dialog
// makes it, so the release on another cell edits nothing, on the map the
// command shows or the document it gave back, and the steps to redo stay.
TEST(Win32Grid, CommandKeyDuringAPressMakesNoEdit)
{
    const struct {
        const char* name;
        WPARAM key;
        bool ctrl, alt;
        int map;  // shown at the release
    } cases[] = {
        {"Alt+Page Down", VK_NEXT, false, true, 2},
        {"Ctrl+Z", 'Z', true, false, 1},
    };
    for (const auto& c : cases) {
        tempdir dir;
        auto form = loadedform(dir);
        // two drags, the second undone: one step to undo, one to redo
        drag(*form->map, 1, 1, 2, 2);
        drag(*form->map, 3, 3, 4, 2);
        play(*form, "ctrl+Z");
        ASSERT_EQ(form->editor.history().redoable(), 1u) << c.name;
        HWND grid = hwnd(*form->map);
        ::SetFocus(grid);
        ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at(*form->map, 5, 1));
        typekey(c.key, c.ctrl, false, c.alt);
        const auto after = std::make_unique<ds1t>(form->editor.document());
        const std::size_t undoable = form->editor.history().undoable(), redoable = form->editor.history().redoable();
        ::SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, at(*form->map, 4, 3));
        ::SendMessageW(grid, WM_LBUTTONUP, 0, at(*form->map, 4, 3));
        EXPECT_EQ(form->editor.maps().edited(), c.map) << c.name;
        EXPECT_TRUE(samecells(form->editor.document(), *after)) << c.name;
        EXPECT_EQ(form->editor.history().undoable(), undoable) << c.name;
        EXPECT_EQ(form->editor.history().redoable(), redoable) << c.name;
        EXPECT_GE(redoable, 1u) << c.name;

        // the next drag copies as ever
        drag(*form->map, 2, 2, 5, 1);
        auto expected = std::make_unique<ds1t>(*after);
        expected->setcell(c.map, 5, 1, after->cell(c.map, 2, 2));
        EXPECT_TRUE(samecells(form->editor.document(), *expected)) << c.name;
    }
}

namespace {

HGLOBAL WINAPI noglobalalloc(UINT, SIZE_T)
{
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

LPVOID WINAPI nogloballock(HGLOBAL)
{
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// GlobalLock and GlobalUnlock passed on and counted: the locks not undone.
int locks = 0;
LPVOID(WINAPI* globallock)(HGLOBAL) = nullptr;
BOOL(WINAPI* globalunlock)(HGLOBAL) = nullptr;

LPVOID WINAPI countedlock(HGLOBAL memory)
{
    LPVOID p = globallock(memory);
    locks += p != nullptr;
    return p;
}

BOOL WINAPI countedunlock(HGLOBAL memory)
{
    --locks;
    return globalunlock(memory);
}

// malloc, failing for a megabyte or more.
void*(__cdecl* crtmalloc)(std::size_t) = nullptr;

void* __cdecl smallmalloc(std::size_t n)
{
    return n >= (1u << 20) ? nullptr : crtmalloc(n);
}

}  // namespace

// Ctrl+C and Ctrl+X when Windows has no memory for the clipboard's text
// (GlobalAlloc or GlobalLock failing): the error box, the clipboard as it
// was, no cell cleared. Ctrl+V of a text that finds no memory once the
// clipboard's data is locked: the error box, the data unlocked again.
TEST(Win32Clipboard, ClipboardWithoutMemory)
{
    tempdir dir;
    auto form = loadedform(dir);
    const auto before = std::make_unique<ds1t>(form->editor.document());
    play(*form, "click 1,1; shift+Right");
    const struct {
        const char* name;
        const char* function;
        const void* standin;
        const char* key;
    } cases[] = {
        {"Ctrl+C, GlobalAlloc failing", "GlobalAlloc", reinterpret_cast<const void*>(&noglobalalloc), "ctrl+C"},
        {"Ctrl+X, GlobalAlloc failing", "GlobalAlloc", reinterpret_cast<const void*>(&noglobalalloc), "ctrl+X"},
        {"Ctrl+C, GlobalLock failing", "GlobalLock", reinterpret_cast<const void*>(&nogloballock), "ctrl+C"},
        {"Ctrl+X, GlobalLock failing", "GlobalLock", reinterpret_cast<const void*>(&nogloballock), "ctrl+X"},
    };
    for (const auto& c : cases) {
        setclipboard(hwnd(*form), "kept");
        modals m;
        std::vector<std::string> boxes;
        m.answer(towide(Application.Title), IDOK, boxes);
        std::vector<std::string> failures;
        {
            const importhook failing(c.function, c.standin);
            failures = m.run([&] { play(*form, c.key); });
        }
        EXPECT_EQ(joined(failures), "") << c.name;
        EXPECT_EQ(boxes, std::vector<std::string>{"Out of memory."}) << c.name;
        EXPECT_EQ(clipboardtext(), "kept") << c.name;
        EXPECT_TRUE(samecells(form->editor.document(), *before)) << c.name;
        EXPECT_EQ(form->editor.history().undoable(), 0u) << c.name;
    }

    setclipboard(hwnd(*form), std::string(600000, '0'));
    modals m;
    std::vector<std::string> boxes;
    m.answer(towide(Application.Title), IDOK, boxes);
    std::vector<std::string> failures;
    {
        const importhook lock("GlobalLock", reinterpret_cast<const void*>(&countedlock));
        const importhook unlock("GlobalUnlock", reinterpret_cast<const void*>(&countedunlock));
        const importhook memory("malloc", reinterpret_cast<const void*>(&smallmalloc));
        globallock = reinterpret_cast<decltype(globallock)>(lock.original());
        globalunlock = reinterpret_cast<decltype(globalunlock)>(unlock.original());
        crtmalloc = reinterpret_cast<decltype(crtmalloc)>(memory.original());
        locks = 0;
        failures = m.run([&] { play(*form, "ctrl+V"); });
    }
    EXPECT_EQ(joined(failures), "");
    EXPECT_EQ(boxes, std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(locks, 0);
    EXPECT_TRUE(samecells(form->editor.document(), *before));
}
