// Finding and replacing cells by their bytes on Form1's Win32 back end,
// with real messages: Find (Ctrl+F) across a map boundary, F3 and Shift+F3
// stepping and wrapping round, "No cell matches." with nothing moved, a bad
// field refused with the dialog kept open; Replace (Ctrl+H) in the
// selection and in every map, one Ctrl+Z undoing it with its map shown.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formdriver.h"
#include "markedmap.h"
#include "samecells.h"

namespace {

std::unique_ptr<TForm1> markedform(const tempdir& dir)
{
    auto form = showform();
    writefile(dir / "marked.ds1", markedmap().build());
    form->openfile(dir / "marked.ds1");
    return form;
}

// Where the window stands: "map L (col, row) selected: left,top-right,bottom".
std::string place(const TForm1& form)
{
    const gridstate::area s = form.map->Selection();
    return "map " + std::to_string(form.editor.maps().edited()) + " (" + std::to_string(form.map->Col()) + ", " +
           std::to_string(form.map->Row()) + ") selected: " + std::to_string(s.left) + "," + std::to_string(s.top) +
           "-" + std::to_string(s.right) + "," + std::to_string(s.bottom);
}

// A key pressed on the grid: the dialog titled title that it opens answered
// by script (steps'), its fields going to shown; the boxes that follow read
// into boxes. What went wrong, or nothing.
std::vector<std::string> press(TForm1& form, WPARAM key, bool ctrl, bool shift, const std::wstring& title,
                               const std::vector<std::string>& script, std::vector<std::string>* shown,
                               std::vector<std::string>* boxes, int boxcount = 1, HWND from = nullptr)
{
    modals m;
    if (!title.empty())
        m.expect(title, steps(script, shown));
    for (int i = 0; boxes && i < boxcount; ++i)
        m.answer(towide(Application.Title), IDOK, *boxes);
    ::SetFocus(from ? from : hwnd(*form.map));
    const std::vector<std::string> failures = m.run([&] { typekey(key, ctrl, shift); });
    releasectrl();
    return failures;
}

void clickcell(const TForm1& form, int col, int row)
{
    HWND grid = hwnd(*form.map);
    ::SetFocus(grid);
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16 * col + 8, 16 * row + 8));
    ::SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(16 * col + 8, 16 * row + 8));
}

}  // namespace

// Ctrl+F from map 1 finds the first match on map 2; F3 and Shift+F3 step
// on and back, wrapping round; F3 before any Find opens the dialog. No
// match: the box, titled like the error box, and nothing moves.
TEST(Win32Search, FindAndStep)
{
    tempdir dir;
    auto form = markedform(dir);
    std::vector<std::string> shown, boxes;
    EXPECT_EQ(joined(press(*form, VK_F3, false, false, L"Find", {"Escape"}, &shown, nullptr)), "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Props 1=*", "Props 2=*", "Props 3=*", "Props 4=*", "Where=Every map/2",
                                               "focused, selected"}));
    EXPECT_EQ(place(*form), "map 1 (0, 0) selected: 0,0-0,0");

    shown.clear();
    EXPECT_EQ(
        joined(press(*form, 'F', true, false, L"Find", {"'152", "Tab", "Tab", "'0-9", "Return"}, &shown, nullptr)), "");
    EXPECT_EQ(place(*form), "map 2 (3, 0) selected: 3,0-3,0");
    EXPECT_EQ(text(*form->Label21), "Map: 2");
    EXPECT_EQ(text(*form->Label1), "152");
    const struct {
        bool shift;
        const char* at;
    } steps[] = {
        {false, "map 2 (5, 5)"}, {false, "map 2 (9, 7)"}, {false, "map 3 (0, 7)"},
        {false, "map 2 (3, 0)"}, {true, "map 3 (0, 7)"},  {true, "map 2 (9, 7)"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(joined(press(*form, VK_F3, false, s.shift, L"", {}, nullptr, nullptr)), "") << s.at;
        EXPECT_EQ(place(*form).rfind(s.at, 0), 0u) << place(*form);
        EXPECT_EQ(text(*form->Label4), "X: " + std::to_string(form->map->Col()));
        EXPECT_EQ(text(*form->Label1), "152");
    }

    const std::string at = place(*form);
    EXPECT_EQ(joined(press(*form, 'F', true, false, L"Find", {"'200", "Return"}, &shown, &boxes)), "");
    EXPECT_EQ(boxes, (std::vector<std::string>{"No cell matches."}));
    EXPECT_EQ(place(*form), at);
    boxes.clear();
    EXPECT_EQ(joined(press(*form, VK_F3, false, false, L"", {}, nullptr, &boxes)), "");
    EXPECT_EQ(boxes, (std::vector<std::string>{"No cell matches."}));
    EXPECT_EQ(place(*form), at);
}

// A match takes the keyboard's focus to the grid, wherever Ctrl+F was
// pressed, so that the arrow keys go on from it.
TEST(Win32Search, FindFocusesTheGrid)
{
    tempdir dir;
    auto form = markedform(dir);
    std::vector<std::string> shown;
    EXPECT_EQ(
        joined(press(*form, 'F', true, false, L"Find", {"'152", "Return"}, &shown, nullptr, 1, hwnd(*form->Button1))),
        "");
    EXPECT_EQ(place(*form), "map 2 (3, 0) selected: 3,0-3,0");
    EXPECT_EQ(::GetFocus(), hwnd(*form->map));
    EXPECT_EQ(joined(press(*form, VK_RIGHT, false, false, L"", {}, nullptr, nullptr)), "");
    EXPECT_EQ(place(*form), "map 2 (4, 0) selected: 4,0-4,0");
}

// Where the last Find looked (this map) is forgotten at a Load and at a
// change of the maps: F3 then opens the Find dialog, with the last pattern,
// as it does before any Find.
TEST(Win32Search, ScopeForgottenAtLoadAndMaps)
{
    tempdir dir;
    auto form = showform();
    ds1builder five = markedmap();
    five.objmaps = 2;
    writefile(dir / "five.ds1", five.build());
    ASSERT_EQ(joined(load(*form, dir / "five.ds1")), "");
    ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(form->editor.maps().edited(), 3);
    std::vector<std::string> shown;
    EXPECT_EQ(joined(press(*form, 'F', true, false, L"Find", {"'152", "Tab", "Tab", "Tab", "Tab", "Down", "Return"},
                           &shown, nullptr)),
              "");
    EXPECT_EQ(place(*form), "map 3 (0, 7) selected: 0,7-0,7");

    ds1builder two = markedmap();
    two.objmaps = 0;
    two.floormaps = 1;
    writefile(dir / "two.ds1", two.build());
    ASSERT_EQ(joined(load(*form, dir / "two.ds1")), "");
    shown.clear();
    EXPECT_EQ(joined(press(*form, VK_F3, false, false, L"Find", {"Escape"}, &shown, nullptr)), "");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "Props 1=152");

    ASSERT_EQ(form->editor.maps().edited(), 2);
    EXPECT_EQ(joined(press(*form, 'F', true, false, L"Find", {"Tab", "Tab", "Tab", "Tab", "Down", "Return"}, &shown,
                           nullptr)),
              "");
    EXPECT_EQ(place(*form), "map 2 (9, 7) selected: 9,7-9,7");
    EXPECT_EQ(joined(choose('M', "Move map up")), "");
    EXPECT_EQ(form->editor.maps().edited(), 1);
    EXPECT_EQ(joined(press(*form, VK_F3, false, false, L"Find", {"Escape"}, &shown, nullptr)), "");
}

// The grid focused, a box after a command (no cell matches, an error, the
// count of a replace) closed with Return: the grid has the focus again, so
// that F2 opens the cell dialog.
TEST(Win32Search, FocusBackAfterABox)
{
    tempdir dir;
    auto form = markedform(dir);
    const struct {
        const char* name;
        std::function<void(modals&, std::vector<std::string>&)> expect;
        WPARAM key;
        bool ctrl;
        const char* box;
    } cases[] = {
        {"no match",
         [](modals& m, std::vector<std::string>& shown) {
             m.expect(L"Find", steps({"'200", "Return"}, &shown));
         },
         'F', true, "No cell matches."},
        {"an error box", [&dir](modals& m, std::vector<std::string>&) { m.type(L"Open File", dir / "missing.ds1"); },
         'O', true, "File not found."},
        {"the replace count",
         [](modals& m, std::vector<std::string>& shown) {
             m.expect(
                 L"Replace",
                 steps({"'152", "Tab", "Tab", "Tab", "Tab", "'7", "Tab", "Tab", "Tab", "Tab", "Up", "Return"}, &shown));
         },
         'H', true, "4 cells replaced."},
    };
    for (const auto& c : cases) {
        HWND grid = hwnd(*form->map);
        ::SetFocus(grid);
        modals m;
        std::vector<std::string> boxes, shown;
        c.expect(m, shown);
        m.expect(towide(Application.Title), [&boxes](HWND box) {
            const std::string t = modals::boxtext(box);
            if (t.empty())
                return false;
            boxes.push_back(t);
            HWND button = ::GetFocus();
            ::PostMessageW(button, WM_KEYDOWN, VK_RETURN, 1);
            ::PostMessageW(button, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
            return true;
        });
        EXPECT_EQ(joined(m.run([&] { typekey(c.key, c.ctrl, false); })), "") << c.name;
        releasectrl();
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.name;
        EXPECT_TRUE(pumpuntil([&] { return ::GetFocus() == grid; })) << c.name;

        std::vector<std::string> fields;
        modals cell;
        cell.expect(L"Cell " + std::to_wstring(form->map->Col()) + L", " + std::to_wstring(form->map->Row()),
                    steps({"Escape"}, &fields));
        EXPECT_EQ(joined(cell.run([] { typekey(VK_F2, false, false); })), "") << c.name;
        EXPECT_EQ(fields.size(), 5u) << c.name;
    }
}

// A bad field: the error box naming it, the dialog kept open with what was
// typed; nothing changes.
TEST(Win32Search, BadField)
{
    tempdir dir;
    auto form = markedform(dir);
    const struct {
        char key;
        const wchar_t* title;
        std::vector<std::string> script;
        std::string message;
        std::vector<std::string> kept;
    } cases[] = {
        {'F',
         L"Find",
         {"Tab", "Tab", "'x", "Return"},
         "Props 3: 'x' is not *, a number from 0 to 255 or a range A-B.",
         {"*", "*", "x", "*", "Every map/2"}},
        {'H',
         L"Replace",
         {"Tab", "Tab", "Tab", "Tab", "Tab", "'0-3", "Return"},
         "Replace Props 2: '0-3' is not * or a number from 0 to 255.",
         {"*", "*", "*", "*", "*", "0-3", "*", "*", "This map/2"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown, boxes, kept;
        modals m;
        m.expect(c.title, steps(c.script, &shown));
        m.answer(towide(Application.Title), IDOK, boxes);
        m.expect(
            c.title,
            [&kept](HWND dialog) {
                for (HWND f : controlsof(dialog))
                    kept.push_back(shownof(f));
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return true;
            },
            true);
        ::SetFocus(hwnd(*form->map));
        EXPECT_EQ(joined(m.run([&] { ctrlkey(WPARAM(c.key)); })), "") << c.message;
        ASSERT_EQ(boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_EQ(kept, c.kept) << c.message;
        EXPECT_EQ(place(*form), "map 1 (0, 0) selected: 0,0-0,0");
        EXPECT_EQ(form->editor.history().undoable(), 0u);
    }
}

// Replace in the selection (its default when more than one cell is
// selected) and in every map: the matches changed, the box telling how
// many; one Ctrl+Z gives back every byte and shows the map of the first
// change, Ctrl+Y makes it again.
TEST(Win32Search, ReplaceAndUndo)
{
    tempdir dir;
    auto form = markedform(dir);
    const struct {
        std::vector<std::string> script;
        const char* where;  // the choice the dialog starts with
        const char* box;
        std::vector<std::string> changed;  // "L x y"
        const char* shown;
    } cases[] = {
        {{"'152", "Tab", "Tab", "Tab", "Tab", "Tab", "'7", "Return"},
         "Where=The selection/3",
         "1 cells replaced.",
         {"2 3 0"},
         "map 2 (3, 0) selected: 2,0-4,1"},
        {{"'152", "Tab", "'0", "Tab", "Tab", "Tab", "Tab", "'7", "Tab", "'5", "Tab", "Tab", "Up", "Return"},
         "Where=This map/2",
         "3 cells replaced.",
         {"2 3 0", "2 5 5", "3 0 7"},
         "map 2 (3, 0) selected: 3,0-3,0"},
    };
    ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(form->editor.maps().edited(), 2);
    for (const auto& c : cases) {
        const auto before = std::make_unique<ds1t>(form->editor.document());
        clickcell(*form, 2, 0);
        if (std::string(c.where).find("selection") != std::string::npos) {
            typekey(VK_DOWN, false, true);
            typekey(VK_RIGHT, false, true);
            typekey(VK_RIGHT, false, true);
        }
        std::vector<std::string> shown, boxes;
        EXPECT_EQ(joined(press(*form, 'H', true, false, L"Replace", c.script, &shown, &boxes)), "") << c.box;
        ASSERT_EQ(shown.size(), 10u) << c.box;
        EXPECT_EQ(shown[8], c.where);
        EXPECT_EQ(boxes, (std::vector<std::string>{c.box}));
        std::vector<std::string> changed;
        for (int L = 1; L <= 3; ++L)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x)
                    if (std::memcmp(form->editor.document().cell(L, x, y).props, before->cell(L, x, y).props, 4) != 0)
                        changed.push_back(std::to_string(L) + " " + std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(changed, c.changed) << c.box;
        EXPECT_EQ(place(*form), c.shown);
        const auto after = std::make_unique<ds1t>(form->editor.document());
        ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_HOME, 0);
        ASSERT_EQ(form->editor.maps().edited(), 1);
        ::SetFocus(hwnd(*form->map));
        ctrlkey('Z');
        EXPECT_TRUE(samecells(form->editor.document(), *before)) << c.box;
        EXPECT_EQ(place(*form), c.shown);
        ctrlkey('Y');
        EXPECT_TRUE(samecells(form->editor.document(), *after)) << c.box;
        ctrlkey('Z');
    }
}
