// Form1's menu bar on the Win32 back end, driven with real window messages:
// the bar above the designed client area, its menus opened by Alt and their
// letters or by F10 and the arrows, their items with their keys and greyed
// where they can't act, the commands chosen from them, the same commands by
// their keys anywhere in the window; and the dialog of fields with a box of
// lines and a choice.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "format/ds1error.h"
#include "format/readds1.h"
#include "formdriver.h"
#include "importhook.h"
#include "samecells.h"
#include "tinputdialog.h"

// The menu bar is above the tool bar and the client area, which keeps the
// designed size and every control its place; the window is taller by the
// bars.
TEST(Win32Menu, BarAboveTheClientArea)
{
    auto form = showform();
    HWND h = hwnd(*form);
    HMENU bar = ::GetMenu(h);
    ASSERT_TRUE(bar);
    std::vector<std::string> titles;
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        wchar_t title[32] = {};
        ::GetMenuStringW(bar, UINT(i), title, 31, MF_BYPOSITION);
        titles.push_back(narrow(title));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Map", "&Help"}));
    EXPECT_EQ(form->ClientWidth(), 688);
    EXPECT_EQ(form->ClientHeight(), 553);
    RECT item, window;
    ASSERT_TRUE(::GetMenuItemRect(h, bar, 0, &item));
    POINT client{0, 0};
    ::ClientToScreen(h, &client);
    EXPECT_LE(item.bottom, client.y);
    EXPECT_GT(item.bottom - item.top, 0);
    ::GetWindowRect(h, &window);
    EXPECT_GE(window.bottom - window.top, 553 + (item.bottom - item.top));
    // the tool bar at the top of the window's client area, the grid under it
    RECT tools, grid;
    ::GetWindowRect(form->Impl().toolbar, &tools);
    EXPECT_EQ(tools.top, client.y);
    ::GetWindowRect(hwnd(*form->map), &grid);
    EXPECT_EQ(grid.top, tools.bottom);
}

// The menus' items as they stand after a load of three maps, map 1 shown;
// then after an edit, on the last map, with a block on the clipboard.
TEST(Win32Menu, ItemsGreyedWhereTheyCantAct)
{
    tempdir dir;
    auto form = loadedform(dir);
    ::SetFocus(hwnd(*form->map));
    ::OpenClipboard(hwnd(*form));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(itemsof('F'), (std::vector<std::string>{"New...\tCtrl+N", "Open...\tCtrl+O", "Save\tCtrl+S",
                                                      "Save As...\tCtrl+Shift+S", "-", "Export end part (raw)...",
                                                      "Export end part (filtered)...", "-", "Exit"}));
    EXPECT_EQ(itemsof('E'), (std::vector<std::string>{"Undo\tCtrl+Z (off)",
                                                      "Redo\tCtrl+Y (off)",
                                                      "-",
                                                      "Cut\tCtrl+X",
                                                      "Copy\tCtrl+C",
                                                      "Paste\tCtrl+V (off)",
                                                      "Clear\tDel",
                                                      "Select all\tCtrl+A",
                                                      "Select none\tCtrl+Shift+A (off)",
                                                      "Invert selection\tCtrl+I",
                                                      "Edit cell...\tF2",
                                                      "Use clipboard as brush (off)",
                                                      "Fill selection with brush",
                                                      "-",
                                                      "Flip horizontally (off)",
                                                      "Flip vertically (off)",
                                                      "Rotate clockwise (off)",
                                                      "Rotate anticlockwise (off)",
                                                      "-",
                                                      "Find...\tCtrl+F",
                                                      "Find next\tF3",
                                                      "Find previous\tShift+F3",
                                                      "Replace...\tCtrl+H",
                                                      "Count..."}));
    EXPECT_EQ(itemsof('V'), (std::vector<std::string>{
                                "Colour view\tCtrl+K", "Zoom in\tCtrl+Plus", "Zoom out\tCtrl+Minus",
                                "Actual size\tCtrl+0 (off)", "-", "Next map\tAlt+PgDn", "Previous map\tAlt+PgUp (off)",
                                "-", "Palette\tF9", "Layers\tF8", "Mini-map", "Status bar (on)", "Map beneath"}));
    EXPECT_EQ(itemsof('T'), (std::vector<std::string>{"Drag\tD (on)",
                                                      "Brush\tB",
                                                      "Eraser\tE",
                                                      "Line\tL",
                                                      "Rectangle\tR",
                                                      "Fill\tF",
                                                      "Pick\tI",
                                                      "Select\tM",
                                                      "Wand\tW",
                                                      "Same\tS",
                                                      "-",
                                                      "Apply tool\tSpace (off)",
                                                      "Apply tool as Shift+click\tShift+Space (off)",
                                                      "Apply tool as Ctrl+click\tCtrl+Space (off)",
                                                      "Apply tool as Ctrl+Shift+click\tCtrl+Shift+Space (off)",
                                                      "-",
                                                      "Flip brush horizontally\tX",
                                                      "Flip brush vertically\tY",
                                                      "Rotate brush clockwise\tZ",
                                                      "Rotate brush anticlockwise\tShift+Z",
                                                      "-",
                                                      "Brush cell..."}));
    EXPECT_EQ(itemsof('M'), (std::vector<std::string>{"Properties...", "Resize...", "Maps...", "-", "Move map up (off)",
                                                      "Move map down"}));
    EXPECT_EQ(itemsof('H'), (std::vector<std::string>{"Keys\tF1", "Manual\tShift+F1", "About ds1grid"}));

    HWND grid = hwnd(*form->map);
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    ::SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(24, 24));
    ::OpenClipboard(hwnd(*form));
    ::EmptyClipboard();
    const wchar_t block[] = L"01020304\r\n";
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof block);
    std::copy(block, block + std::size(block), static_cast<wchar_t*>(::GlobalLock(memory)));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
    const std::vector<std::string> edit = itemsof('E');
    ASSERT_EQ(edit.size(), 24u);
    EXPECT_EQ(edit[0], "Undo\tCtrl+Z");
    EXPECT_EQ(edit[5], "Paste\tCtrl+V");
    for (int i = 0; i < 2; ++i)
        ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(form->editor.maps().edited(), 3);
    ::SetFocus(grid);
    form->colourview();
    const std::vector<std::string> view = itemsof('V');
    EXPECT_EQ(view[0], "Colour view\tCtrl+K (on)");
    EXPECT_EQ(view[5], "Next map\tAlt+PgDn (off)");
    EXPECT_EQ(view[6], "Previous map\tAlt+PgUp");
    const std::vector<std::string> maps = itemsof('M');
    EXPECT_EQ(maps[4], "Move map up");
    EXPECT_EQ(maps[5], "Move map down (off)");
}

// File: Open... loads, Save As... writes a new file and asks before
// replacing one, the exports write the end part.
TEST(Win32Menu, FileCommands)
{
    tempdir dir;
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    EXPECT_EQ(joined(choose('F', "Open", [&](modals& m) { m.type(L"Open File", dir / "map.ds1"); })), "");
    EXPECT_EQ(form->ScrollBar1->Max(), 3);

    HWND grid = hwnd(*form->map);
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    ::SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
    const auto edited = std::make_unique<ds1t>(form->editor.document());
    EXPECT_EQ(joined(choose('F', "Save As", [&](modals& m) { m.type(L"Save As", dir / "new"); })), "");
    EXPECT_TRUE(samecells(*readds1(dir / "new.ds1"), *edited));
    EXPECT_EQ(form->editor.filename(), dir / "new.ds1");

    writefile(dir / "old.ds1", threemaps().build());
    std::vector<std::string> asked;
    EXPECT_EQ(joined(choose('F', "Save As",
                            [&](modals& m) {
                                m.type(L"Save As", dir / "old.ds1");
                                m.answer(L"Save As", IDYES, asked);
                            })),
              "");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(samecells(*readds1(dir / "old.ds1"), *edited));

    EXPECT_EQ(joined(choose('F', "Export end part (raw)", [&](modals& m) { m.type(L"", dir / "raw.txt"); })), "");
    EXPECT_EQ(readfile(dir / "raw.txt"), threemaps().endpart);
}

// Edit and View: the same commands as the keys.
TEST(Win32Menu, EditAndViewCommands)
{
    tempdir dir;
    auto form = loadedform(dir);
    const auto before = std::make_unique<ds1t>(form->editor.document());
    HWND grid = hwnd(*form->map);
    ::SetFocus(grid);
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    ::SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
    EXPECT_EQ(joined(choose('E', "Undo")), "");
    EXPECT_TRUE(samecells(form->editor.document(), *before));
    EXPECT_EQ(joined(choose('E', "Select all")), "");
    EXPECT_EQ(form->map->Selection(), (gridstate::area{0, 0, 5, 3}));
    EXPECT_EQ(joined(choose('E', "Clear")), "");
    EXPECT_EQ(props(form->editor.document().cell(1, 5, 3)), "0 0 0 0");
    EXPECT_EQ(joined(choose('V', "Colour view")), "");
    EXPECT_TRUE(form->map->Colours());
    EXPECT_EQ(joined(choose('V', "Zoom in")), "");
    EXPECT_EQ(form->map->State().Pitch(), 24);
    EXPECT_EQ(joined(choose('V', "Next map")), "");
    EXPECT_EQ(form->editor.maps().edited(), 2);
    EXPECT_EQ(text(*form->Label21), "Map: 2");
    EXPECT_EQ(joined(choose('V', "Previous map")), "");
    EXPECT_EQ(form->editor.maps().edited(), 1);
}

// Help: the Keys box lists every command's keys; the About box names the
// program, its version and its licence.
TEST(Win32Menu, KeysAndAbout)
{
    auto form = showform();
    std::vector<std::string> keys, about;
    EXPECT_EQ(joined(choose('H', "Keys", [&](modals& m) { m.answer(L"Keys", IDOK, keys); })), "");
    ASSERT_EQ(keys.size(), 1u);
    for (const char* line : {"New: Ctrl+N", "Save As: Ctrl+Shift+S", "Next map: Alt+PgDn", "Keys: F1",
                             "Find previous: Shift+F3", "Replace: Ctrl+H"})
        EXPECT_NE(keys[0].find(line), std::string::npos) << line;
    for (const commandmenu& menu : form->commands())
        for (const command& c : menu.commands)
            for (const commandkey& key : c.keys)
                EXPECT_NE(keys[0].find(keytext(key)), std::string::npos) << keytext(key);
    EXPECT_EQ(joined(choose('H', "About", [&](modals& m) { m.answer(L"About ds1grid", IDOK, about); })), "");
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about[0].rfind("ds1grid " DS1_VERSION, 0), 0u) << about[0];
    EXPECT_NE(about[0].find("MIT"), std::string::npos) << about[0];
}

// Help > Manual and Shift+F1: the shell opens the manual beside the
// program, or the installed one when it is there too (a stand-in for
// ShellExecuteW takes what the shell would be given).
namespace {

std::vector<std::wstring> shellopened;

HINSTANCE WINAPI shellopen(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT)
{
    shellopened.push_back(std::wstring(verb) + L" " + file);
    return reinterpret_cast<HINSTANCE>(INT_PTR(42));
}

}  // namespace

TEST(Win32Menu, Manual)
{
    auto form = showform();
    tempdir dir;
    const std::string exename = Application.ExeName;
    Application.ExeName = dir / "bin\\ds1grid.exe";
    const std::string beside = dir / "bin\\manual\\index.html";
    const std::string installed = dir / "share\\doc\\ds1grid\\manual\\index.html";
    std::filesystem::create_directories(dir.path() / "bin" / "manual");
    writefile(beside, {});
    importhook hook("ShellExecuteW", reinterpret_cast<const void*>(&shellopen));
    shellopened.clear();
    modals m;
    EXPECT_EQ(joined(m.run([&] { typekey(VK_F1, false, true); })), "");
    EXPECT_EQ(shellopened, (std::vector<std::wstring>{L"open " + towide(beside)}));

    std::filesystem::create_directories(dir.path() / "share" / "doc" / "ds1grid" / "manual");
    writefile(installed, {});
    EXPECT_EQ(joined(choose('H', "Manual")), "");
    ASSERT_EQ(shellopened.size(), 2u);
    EXPECT_EQ(shellopened.back(), L"open " + towide(dir / "bin\\..\\share\\doc\\ds1grid\\manual\\index.html"));
    Application.ExeName = exename;
}

// The commands' keys through the form's own key handling, anywhere in the
// window (also in Memo2, whose text keys these are not).
TEST(Win32Menu, KeysAnywhere)
{
    tempdir dir;
    auto form = loadedform(dir);
    struct keycase {
        WPARAM key;
        bool ctrl, shift, alt;
        const wchar_t* dialog;  // the title of the dialog it opens, or none
        int map;                // the map shown afterwards
    };
    const keycase cases[] = {
        {'O', true, false, false, L"Open File", 1}, {'S', true, false, false, L"Save file", 1},
        {'S', true, true, false, L"Save As", 1},    {VK_NEXT, false, false, true, nullptr, 2},
        {VK_NEXT, false, false, true, nullptr, 3},  {VK_NEXT, false, false, true, nullptr, 3},
        {VK_PRIOR, false, false, true, nullptr, 2}, {VK_F1, false, false, false, L"Keys", 2},
    };
    for (HWND on : {hwnd(*form->Memo2), hwnd(*form->map), hwnd(*form->Button1)}) {
        ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_HOME, 0);
        for (const keycase& c : cases) {
            ::SetFocus(on);
            modals m;
            std::vector<std::string> boxes;
            if (c.dialog && std::wstring(c.dialog) == L"Keys")
                m.answer(c.dialog, IDOK, boxes);
            else if (c.dialog)
                m.expect(c.dialog, [](HWND d) {
                    ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                    return true;
                });
            EXPECT_EQ(joined(m.run([&] { typekey(c.key, c.ctrl, c.shift, c.alt); })), "") << c.key;
            EXPECT_EQ(form->editor.maps().edited(), c.map) << c.key;
        }
    }
}

// F10 puts the menu bar in menu mode on its first menu; Down opens it, and
// the arrows and Enter choose from it.
TEST(Win32Menu, F10)
{
    tempdir dir;
    auto form = loadedform(dir);
    ::SetFocus(hwnd(*form->map));
    std::vector<std::string> items;
    modals m;
    m.menu(items, "Open", nullptr, true);
    m.expect(L"Open File", [](HWND d) {
        ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(joined(m.run([] {
                  HWND to = ::GetFocus();
                  ::PostMessageW(to, WM_SYSKEYDOWN, VK_F10, 1);
                  ::PostMessageW(to, WM_SYSKEYUP, VK_F10, LPARAM(0xC0000001));
                  ::PostMessageW(to, WM_KEYDOWN, VK_DOWN, 1);
                  ::PostMessageW(to, WM_KEYUP, VK_DOWN, LPARAM(0xC0000001));
                  pump();
              })),
              "");
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0], "New...\tCtrl+N");
}

// A dialog of a line, a box of lines and a choice: what it shows, the focus
// and the tab order, Enter (a new line in the box), Ctrl+Enter, the choice
// by the keys, Escape.
TEST(Win32Menu, DialogOfFields)
{
    auto form = showform();
    struct dialogcase {
        const char* name;
        std::vector<std::string> values;
        std::vector<std::string> keys;
        std::vector<std::string> shown;
        bool ok;
        std::vector<std::string> result;
    };
    const std::vector<std::string> start{"abc", "x\ny", "two"};
    const std::vector<std::string> shown{"Name=abc", "Lines=x\r\ny", "Kind=two/3", "focused, selected"};
    const dialogcase cases[] = {
        {"typed over the first, Enter", start, {"'d", "Return"}, shown, true, {"d", "x\ny", "two"}},
        // clang-format off
        {"Enter in the box: a new line; Ctrl+Enter", start, {"Tab", "ctrl+End", "Return", "'z", "ctrl+Return"}, shown,
         true, {"abc", "x\ny\nz", "two"}},
        {"the box's lines replaced", {"", "a\r\nb", "one"}, {"Tab", "'one", "Return", "'two", "ctrl+Return"},
         {"Name=", "Lines=a\r\nb", "Kind=one/3", "focused, selected"}, true, {"", "one\ntwo", "one"}},
        {"the choice by Down, Enter", start, {"Tab", "Tab", "Down", "Return"}, shown, true, {"abc", "x\ny", "three"}},
        {"a value that is no choice: the first", {"abc", "", "four"}, {"Return"},
         {"Name=abc", "Lines=", "Kind=one/3", "focused, selected"}, true, {"abc", "", "one"}},
        {"Escape", start, {"'d", "Tab", "'e", "Escape"}, shown, false, start},
        {"Escape in the box of lines", start, {"Tab", "'e", "Escape"}, shown, false, start},
    };
    // clang-format on
    for (const dialogcase& c : cases) {
        TInputDialog d;
        d.Caption = "Fields";
        TInputField line, lines, choice;
        line.Label = "Name";
        lines.Label = "Lines";
        lines.Kind = TInputField::Lines;
        choice.Label = "Kind";
        choice.Kind = TInputField::Choice;
        choice.Choices = {"one", "two", "three"};
        d.Fields = {line, lines, choice};
        d.Values = c.values;
        std::vector<std::string> seen;
        bool returned = !c.ok;
        modals m;
        m.expect(L"Fields", steps(c.keys, &seen));
        EXPECT_EQ(joined(m.run([&] { returned = d.Execute(); })), "") << c.name;
        EXPECT_EQ(seen, c.shown) << c.name;
        EXPECT_EQ(returned, c.ok) << c.name;
        EXPECT_EQ(d.Values, c.result) << c.name;
    }
    releasectrl();
}

// OnCheck gets the fields' values; when it throws, the error box shows its
// message and the dialog stays open with what was typed.
TEST(Win32Menu, DialogOfFieldsRefused)
{
    auto form = showform();
    TInputDialog d;
    d.Caption = "Fields";
    TInputField lines, choice;
    lines.Label = "Lines";
    lines.Kind = TInputField::Lines;
    choice.Label = "Kind";
    choice.Kind = TInputField::Choice;
    choice.Choices = {"one", "two"};
    d.Fields = {lines, choice};
    d.Values = {"a", "one"};
    std::vector<std::string> checked, seen, kept, boxes;
    d.OnCheck = [&](const std::vector<std::string>& values) {
        checked.push_back(values[0] + "|" + values[1]);
        if (values[1] == "two")
            throw ds1error(ioerr::invalidnumeric);
    };
    modals m;
    m.expect(L"Fields", steps({"ctrl+End", "Return", "'b", "Tab", "Down", "Return"}, &seen));
    m.answer(towide(Application.Title), IDOK, boxes);
    m.expect(
        L"Fields",
        [&](HWND dialog) {
            for (HWND f : controlsof(dialog))
                kept.push_back(shownof(f));
            return true;
        },
        true);
    m.expect(L"Fields", steps({"Up", "Return"}, &seen), true);
    bool returned = false;
    EXPECT_EQ(joined(m.run([&] { returned = d.Execute(); })), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Invalid numeric input.");
    EXPECT_EQ(kept, (std::vector<std::string>{"a\r\nb", "two/2"}));
    EXPECT_TRUE(returned);
    EXPECT_EQ(checked, (std::vector<std::string>{"a\nb|two", "a\nb|one"}));
    EXPECT_EQ(d.Values, (std::vector<std::string>{"a\nb", "one"}));
}

// File: Exit closes the window.
TEST(Win32Menu, Exit)
{
    auto form = showform();
    HWND h = hwnd(*form);
    EXPECT_EQ(joined(choose('F', "Exit")), "");
    EXPECT_FALSE(::IsWindow(h));
    // the quit that closing the first window posts is not for the next tests
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
