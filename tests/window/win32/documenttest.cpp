// The document as a whole on Form1's Win32 back end, through the menu bar
// and the dialogs "New", "Properties", "Resize" and "Maps" answered with
// real messages: each dialog's fields and what they start with, good
// values, Escape and a bad value (the error box, the dialog kept with what
// was typed); what the window shows afterwards; each operation undone;
// Move map up and down; New, then Save As to a new file that ds1tool info
// reads back.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "format/readds1.h"
#include "format/writeds1.h"
#include "formdriver.h"
#include "runprogram.h"
#include "samecells.h"

namespace {

// The bytes that Save writes of a document.
bytes writtenof(const ds1t& ds1)
{
    tempdir d;
    writeds1(ds1, d / "saved.ds1");
    return readfile(d / "saved.ds1");
}

std::string memo(const TForm1& form)
{
    return text(*form.Memo2);
}

// The dialog titled title, opened from the menu of letter by its item,
// answered by the steps of script; its fields go to shown. With boxes, a
// bad value is expected: the error box's text goes there, and the dialog's
// fields, still open, to kept, before it is cancelled.
std::vector<std::string> ask(char letter, const std::string& item, const std::wstring& title,
                             std::vector<std::string>* shown, const std::vector<std::string>& script,
                             std::vector<std::string>* boxes = nullptr, std::vector<std::string>* kept = nullptr)
{
    return choose(letter, item, [&](modals& m) {
        m.expect(title, steps(script, shown));
        if (!boxes)
            return;
        m.answer(towide(Application.Title), IDOK, *boxes);
        m.expect(
            title,
            [kept](HWND dialog) {
                for (HWND f : controlsof(dialog))
                    kept->push_back(shownof(f));
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return true;
            },
            true);
    });
}

}  // namespace

// New: before any load 64, 64, 0, 0, 0, 0; OK replaces the document as a
// load does, the history afresh; the next New starts with its values.
TEST(Win32Document, New)
{
    tempdir dir;
    auto form = showform();
    std::vector<std::string> shown;
    EXPECT_EQ(joined(ask('F', "New", L"New", &shown, {"Escape"})), "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Columns=64", "Rows=64", "Object maps=0", "Floor maps=0", "File type=0",
                                               "Act=0", "focused, selected"}));
    writefile(dir / "map.ds1", threemaps().build());
    ASSERT_EQ(joined(load(*form, dir / "map.ds1")), "");
    HWND grid = hwnd(*form->map);
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
    ::SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(24, 24));
    ASSERT_EQ(form->editor.history().undoable(), 1u);

    shown.clear();
    EXPECT_EQ(joined(ask('F', "New", L"New", &shown,
                         {"'12", "Tab", "'5", "Tab", "'2", "Tab", "'1", "Tab", "'40", "Tab", "'3", "Return"})),
              "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Columns=6", "Rows=4", "Object maps=1", "Floor maps=0", "File type=7",
                                               "Act=1", "focused, selected"}));
    EXPECT_EQ(form->ScrollBar1->Max(), 6);
    EXPECT_EQ(form->map->ColCount(), 12);
    EXPECT_EQ(form->map->RowCount(), 5);
    EXPECT_EQ(form->map->Cells(11, 4), " ");
    EXPECT_EQ(memo(*form), "Filetype: 40\r\nXsize: 11\r\nYsize: 4\r\nAct: 3\r\nTilesnum: 0\r\n"
                           "Object maps: 2 Floor maps: 1");
    EXPECT_EQ(form->editor.history().undoable(), 0u);
    EXPECT_EQ(form->editor.filename(), "");
    shown.clear();
    EXPECT_EQ(joined(ask('F', "New", L"New", &shown, {"Escape"})), "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Columns=12", "Rows=5", "Object maps=2", "Floor maps=1", "File type=40",
                                               "Act=3", "focused, selected"}));
}

// A bad field in each dialog: its message in the error box, the dialog kept
// open with what was typed, nothing changed; Escape changes nothing.
TEST(Win32Document, BadValuesAndEscape)
{
    tempdir dir;
    auto form = loadedform(dir);
    const std::string before = memo(*form);
    const bytes document = writtenof(form->editor.document());
    struct badcase {
        char letter;
        const char* item;
        const wchar_t* title;
        std::vector<std::string> script;
        std::string message;
        std::vector<std::string> kept;  // the fields after the error box
    };
    const badcase cases[] = {
        {'F',
         "New",
         L"New",
         {"'0", "Return"},
         "Columns must be a whole number from 1 to 256.",
         {"0", "4", "1", "0", "7", "1"}},
        // clang-format off
        {'F', "New", L"New", {"Tab", "Tab", "'9", "Tab", "'3", "Return"},
         "Object maps and Floor maps make 2 x 9 + 3 + 1 = 22 maps, more than 20.", {"6", "4", "9", "3", "7", "1"}},
        {'M', "Properties", L"Properties", {"Tab", "Tab", "'floor\nK\xC4\x81rlis", "ctrl+Return"},
         "Tile names: name 2: character '\xC4\x81' (U+0101) is not in Windows-1252.", {"7", "1", "floor\r\nK\xC4\x81rlis"}},
        {'M', "Properties", L"Properties", {"'256", "Return"}, "File type must be a whole number from 0 to 255.",
         {"256", "1", "floor\r\n\r\nwall\r\n"}},
        {'M', "Properties", L"Properties", {"Tab", "Tab", "=floor\rwall", "ctrl+Return"},
         "Tile names: name 1: holds a carriage return, which a line of names can't hold.", {"7", "1", "floor\rwall"}},
        {'M', "Resize", L"Resize", {"Tab", "Tab", "'300", "Return"}, "Offset X must be a whole number from -255 to 255.",
         {"6", "4", "300", "0"}},
        {'M', "Maps", L"Maps", {"Tab", "'1", "Tab", "'1,2", "Return"},
         "Order must list 4 numbers from 0 to 3, separated by commas.", {"1", "1", "1,2"}},
    };
    // clang-format on
    for (const badcase& c : cases) {
        std::vector<std::string> shown, boxes, kept;
        ::SetFocus(hwnd(*form->map));
        EXPECT_EQ(joined(ask(c.letter, c.item, c.title, &shown, c.script, &boxes, &kept)), "") << c.message;
        releasectrl();
        ASSERT_EQ(boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_EQ(kept, c.kept) << c.message;
        EXPECT_EQ(memo(*form), before) << c.message;
        EXPECT_EQ(writtenof(form->editor.document()), document) << c.message;
        EXPECT_EQ(form->editor.history().undoable(), 0u) << c.message;
    }
    for (const auto& [letter, item] :
         {std::pair{'F', "New"}, std::pair{'M', "Properties"}, std::pair{'M', "Resize"}, std::pair{'M', "Maps"}}) {
        std::vector<std::string> shown;
        EXPECT_EQ(joined(ask(letter, item, towide(item), &shown, {"'1", "Tab", "'2", "Escape"})), "") << item;
        EXPECT_EQ(memo(*form), before) << item;
        EXPECT_EQ(writtenof(form->editor.document()), document) << item;
        EXPECT_EQ(form->editor.history().undoable(), 0u) << item;
    }
}

// Tile names that a box of lines can't show as they are (a line feed, a
// carriage return, a no-break space; 20 names of which one holds a line
// feed, 21 lines): the box left as it was shown and File type changed, Save
// writes the names byte for byte, with the new file type.
TEST(Win32Document, PropertiesKeepTheNames)
{
    std::vector<std::string> twenty;
    for (int k = 1; k <= 20; ++k)
        twenty.push_back("name " + std::to_string(k));
    twenty[6] = "line\nfeed";
    const std::vector<std::string> cases[] = {{"a\nb", "c\r",
                                               "d\xA0"
                                               "e"},
                                              twenty};
    tempdir dir;
    auto form = showform();
    for (const std::vector<std::string>& names : cases) {
        ds1builder b = threemaps();
        b.names = names;
        writefile(dir / "names.ds1", b.build());
        ASSERT_EQ(joined(load(*form, dir / "names.ds1")), "");
        std::vector<std::string> shown;
        EXPECT_EQ(joined(ask('M', "Properties", L"Properties", &shown, {"'9", "Return"})), "");
        EXPECT_EQ(form->editor.document().filetype, 9u);
        b.filetype = 9;
        EXPECT_EQ(writtenof(form->editor.document()), b.build()) << names[0];
        EXPECT_EQ(form->editor.history().undoable(), 1u);
    }
}

// Properties, Resize and Maps with good values: what the window shows
// afterwards, each undone and redone with the Edit menu's keys.
TEST(Win32Document, OperationsAndTheirUndo)
{
    tempdir dir;
    auto form = loadedform(dir);
    const bytes original = writtenof(form->editor.document());
    const auto before = std::make_unique<ds1t>(form->editor.document());
    const std::string summary = memo(*form);
    HWND grid = hwnd(*form->map);

    std::vector<std::string> shown;
    EXPECT_EQ(joined(ask('M', "Properties", L"Properties", &shown,
                         {"'0", "Tab", "'255", "Tab", "'caf\xC3\xA9 \xE2\x82\xAC\n\nroad", "ctrl+Return"})),
              "");
    releasectrl();
    EXPECT_EQ(shown, (std::vector<std::string>{"File type=7", "Act=1", "Tile names=floor\r\n\r\nwall\r\n",
                                               "focused, selected"}));
    EXPECT_EQ(form->editor.document().tiles.names[0], "caf\xE9 \x80");
    EXPECT_EQ(form->Memo2->Lines[0], "Filetype: 0");
    EXPECT_EQ(form->Memo2->Lines[3], "Act: 255");
    EXPECT_EQ(form->Memo2->Lines[7], "Tilename: road");

    shown.clear();
    EXPECT_EQ(joined(ask('M', "Resize", L"Resize", &shown, {"'8", "Tab", "'3", "Tab", "'1", "Tab", "'-1", "Return"})),
              "");
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Columns=6", "Rows=4", "Offset X=0", "Offset Y=0", "focused, selected"}));
    EXPECT_EQ(form->map->ColCount(), 8);
    EXPECT_EQ(form->map->RowCount(), 3);
    EXPECT_EQ(props(form->editor.document().cell(2, 1, 0)), props(before->cell(2, 0, 1)));
    EXPECT_EQ(form->Memo2->Lines[1], "Xsize: 7");

    shown.clear();
    EXPECT_EQ(joined(ask('M', "Maps", L"Maps", &shown, {"'2", "Tab", "'0", "Tab", "'3,0,1,3,2", "Return"})), "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Object maps=1", "Floor maps=0", "Order=1,2,3", "focused, selected"}));
    EXPECT_EQ(form->ScrollBar1->Max(), 5);
    EXPECT_EQ(props(form->editor.document().cell(2, 1, 1)), "0 0 0 0");
    EXPECT_EQ(form->Memo2->Lines[form->Memo2->Lines.Count() - 1], "Object maps: 2 Floor maps: 0");

    ::SetFocus(grid);
    for (int i = 0; i < 3; ++i)
        ctrlkey('Z');
    EXPECT_EQ(writtenof(form->editor.document()), original);
    EXPECT_EQ(memo(*form), summary);
    EXPECT_EQ(form->ScrollBar1->Max(), 3);
    EXPECT_EQ(form->map->ColCount(), 6);
    for (int i = 0; i < 3; ++i)
        ctrlkey('Y');
    EXPECT_EQ(form->ScrollBar1->Max(), 5);
    EXPECT_EQ(form->map->ColCount(), 8);
    EXPECT_EQ(form->Memo2->Lines[7], "Tilename: road");
}

// Move map up and down swap the map shown with its neighbour; the selector
// follows it; undone.
TEST(Win32Document, MoveMap)
{
    tempdir dir;
    auto form = loadedform(dir);
    const bytes original = writtenof(form->editor.document());
    const auto before = std::make_unique<ds1t>(form->editor.document());
    ::SendMessageW(hwnd(*form->ScrollBar1), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(form->editor.maps().edited(), 2);
    EXPECT_EQ(joined(choose('M', "Move map down")), "");
    EXPECT_EQ(form->editor.maps().edited(), 3);
    EXPECT_EQ(text(*form->Label21), "Map: 3");
    EXPECT_EQ(props(form->editor.document().cell(3, 2, 2)), props(before->cell(2, 2, 2)));
    EXPECT_EQ(itemsof('M')[5], "Move map down (off)");
    EXPECT_EQ(joined(choose('M', "Move map up")), "");
    EXPECT_EQ(joined(choose('M', "Move map up")), "");
    EXPECT_EQ(form->editor.maps().edited(), 1);
    EXPECT_EQ(props(form->editor.document().cell(1, 2, 2)), props(before->cell(2, 2, 2)));
    EXPECT_EQ(itemsof('M')[4], "Move map up (off)");
    ::SetFocus(hwnd(*form->map));
    for (int i = 0; i < 3; ++i)
        ctrlkey('Z');
    EXPECT_EQ(writtenof(form->editor.document()), original);
    EXPECT_EQ(form->editor.maps().edited(), 2);
}

// New, then Save As to a new file, which ds1tool info reads back.
TEST(Win32Document, NewThenSaveAs)
{
    tempdir dir;
    auto form = showform();
    std::vector<std::string> shown;
    EXPECT_EQ(joined(ask('F', "New", L"New", &shown,
                         {"'3", "Tab", "'2", "Tab", "'1", "Tab", "'2", "Tab", "'9", "Tab", "'4", "Return"})),
              "");
    EXPECT_EQ(joined(choose('F', "Save As", [&](modals& m) { m.type(L"Save As", dir / "made"); })), "");
    EXPECT_EQ(form->editor.filename(), dir / "made.ds1");
    EXPECT_EQ(runprogram({DS1TOOL, "info", dir / "made.ds1"}, dir / "info.txt", dir / "err.txt"), 0);
    const bytes info = readfile(dir / "info.txt");
    EXPECT_EQ(std::string(info.begin(), info.end()),
              "Filetype: 9\nXsize: 2\nYsize: 1\nAct: 4\nTilesnum: 0\nObject maps: 1 Floor maps: 2\n");
}
