// The painting tools without a window: the toolbox fed presses, moves and
// releases in cells, as the grid reports them, against what each tool is to
// paint; every edit one step that undoes and redoes exactly; and the status
// bar's text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "casename.h"
#include "edits/edithistory.h"
#include "paint/brushpaint.h"
#include "paint/linecells.h"
#include "samecells.h"
#include "statustext.h"
#include "toolbox.h"

namespace {

// Compares the four property bytes, so a difference in one that text() does not show still counts.
bool same(const cellt& a, const cellt& b)
{
    return std::memcmp(a.props, b.props, 4) == 0;
}

// Two maps of 12 x 9 cells, map 1 of 'a' but for a wall of 'w' in column 6
// from row 2 down, map 2 all 7 7 7 7.
std::unique_ptr<ds1t> document()
{
    auto ds1 = ds1t::create();
    // The sizes are one less than the counts, so 11 and 8 give 12 columns and 9 rows. They and the
    // number of maps have to be set before sizemaps(), and the cells can be filled only after it.
    ds1->xsize = 11;
    ds1->ysize = 8;
    ds1->floormaps = 1;
    ds1->sizemaps();
    for (int y = 0; y < ds1->rows(); ++y)
        for (int x = 0; x < ds1->columns(); ++x) {
            // Only property 1 is given; the other three are zero by aggregate initialization. The
            // wall leaves rows 0 and 1 open, so the two sides of the map are joined there and a
            // fill can go round it.
            ds1->setcell(1, x, y, cellt{{std::uint8_t(x == 6 && y >= 2 ? 'w' : 'a')}});
            // Map 2 differs from map 1 and from the brushes, so that a tool painting on the wrong
            // map shows up in samecells().
            ds1->setcell(2, x, y, cellt{{7, 7, 7, 7}});
        }
    return ds1;
}

// Map 1 as text: each cell's property 1, '#' for the brush's 152, '.' for 0.
std::vector<std::string> text(const ds1t& ds1)
{
    std::vector<std::string> lines;
    for (int y = 0; y < ds1.rows(); ++y) {
        std::string line;
        for (int x = 0; x < ds1.columns(); ++x) {
            const std::uint8_t b = ds1.cell(1, x, y).props[0];
            // The default brush's 152 and the eraser's 0 are given signs of their own; other bytes
            // are printed as they are, which is why the test blocks use letters and digits.
            line += b == 152 ? '#' : b == 0 ? '.' : char(b);
        }
        lines.push_back(line);
    }
    return lines;
}

// Drives a toolbox as the window does: each edit that ends is recorded.
struct painter {
    // The order of the members matters: original copies *ds1 and so must come after it. The
    // toolbox is given the document at a press and not again at a move or release, and since tools
    // is declared later it is also destroyed before ds1, even with a press still held.
    std::unique_ptr<ds1t> ds1 = document();
    std::unique_ptr<ds1t> original = std::make_unique<ds1t>(*ds1);
    toolbox tools;
    edithistory history;
    // The last cell reported, where release() lets go. A release therefore never brings a new
    // position; tests move there first.
    cellxy at;

    void record(editstep step) { history.record(std::move(step)); }
    void press(cellxy c, bool shift = false, toolbutton b = toolbutton::left)
    {
        at = c;
        // A press can return a finished step too, because it ends a press that is still held.
        // Dropping its result would lose that edit from the history.
        record(tools.press(*ds1, 1, b, c, shift, {1, 0, 0, {0, 0, 0, 0}}));
    }
    void move(cellxy c)
    {
        at = c;
        tools.move(c);
    }
    void release(toolbutton b = toolbutton::left) { record(tools.release(b, at)); }
    void click(cellxy c, bool shift = false, toolbutton b = toolbutton::left)
    {
        press(c, shift, b);
        release(b);
    }
    // Undoing everything gives the original bytes back, and redoing it all
    // what there was.
    void undoesexactly()
    {
        // The copy has to be taken before the first undo, as the loops change *ds1 in place. Both
        // loops run until the history reports nothing left, and the document ends as it was on
        // entry, so a test can call this last or go on afterwards.
        const auto now = std::make_unique<ds1t>(*ds1);
        while (history.undo(*ds1)) {
        }
        EXPECT_TRUE(samecells(*ds1, *original));
        while (history.redo(*ds1)) {
        }
        EXPECT_TRUE(samecells(*ds1, *now));
    }
};

TEST(tools, aFastStrokeLeavesNoGap)
{
    painter p;
    p.tools.Tool(toolkind::brush);
    // three far reports of the pointer, as a fast hand gives them
    const std::vector<cellxy> places{{0, 0}, {11, 4}, {2, 8}, {9, 8}};
    p.press(places[0]);
    for (std::size_t i = 1; i < places.size(); ++i)
        p.move(places[i]);
    p.release();
    std::set<std::pair<int, int>> want;
    // The expected cells are the lines between successive reports. A set is used because
    // neighbouring lines share their end cell, such as 11,4. This checks that the stroke follows
    // linecells(), not that linecells() itself is right.
    for (std::size_t i = 1; i < places.size(); ++i)
        for (const cellxy& c : linecells(places[i - 1].col, places[i - 1].row, places[i].col, places[i].row))
            want.insert({c.col, c.row});
    std::set<std::pair<int, int>> got;
    // The whole map is searched, not just the path, so a cell painted beside the stroke fails the
    // test as well as a gap does.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            if (p.ds1->cell(1, x, y).props[0] == 152)
                got.insert({x, y});
    EXPECT_EQ(got, want);
    EXPECT_EQ(p.history.undoable(), 1u);  // the stroke is one step
    EXPECT_TRUE(same(p.ds1->cell(2, 0, 0), cellt{{7, 7, 7, 7}}));
    p.undoesexactly();
}

// A stroke that leaves the map and comes back paints only what it passes
// inside it.
TEST(tools, aStrokeOffTheMapIsClipped)
{
    painter p;
    p.tools.Tool(toolkind::eraser);
    // The stroke enters from the left and erases columns 0 to 2 of row 1, then leaves upwards
    // through 2,0. The leg to 14,-5 and the one down to 14,3 lie wholly outside and must leave no
    // mark; the last comes back in at 11,3. Clamping the points to the edge instead would erase
    // cells along row 0 and column 11.
    p.press({-3, 1});
    p.move({2, 1});
    p.move({2, -5});
    p.move({14, -5});
    p.move({14, 3});
    p.move({11, 3});
    p.release();
    EXPECT_EQ(text(*p.ds1)[0], "aa.aaaaaaaaa");
    EXPECT_EQ(text(*p.ds1)[1], "...aaaaaaaaa");
    EXPECT_EQ(text(*p.ds1)[3], "aaaaaawaaaa.");
    p.undoesexactly();
}

// One run of the table: a tool and brush, a script of input, then the map and the number of steps
// expected. The script has steps parted by semicolons, and the letter's case matters, as 'p' and
// 'P' differ in Shift.
struct toolcase {
    const char* name;
    toolkind tool;
    cellblock brush;
    // the input: "p c,r" press, "P c,r" with Shift, "m c,r" move, "r" release,
    // "x" the mouse lost, "R c,r" a right press
    const char* input;
    std::vector<std::string> after;  // map 1
    // Steps that can be undone at the end. An edit that leaves the bytes as they were counts 0, as
    // does a line taken back when the mouse is lost, while a brush stroke lost the same way is
    // kept and counts 1.
    std::size_t steps;
};

// The cells run row by row: 1 2 above 3 4. Stamps in a stroke stay on a grid laid from the pressed
// cell: pressed at 11,8 and drawn left, they land at columns 11, 9, 7 and so on to -1, whose right
// half still paints column 0. A fill is tiled from the pressed cell too: pressed at 6,7, that cell
// gets 1, row 8 gets 3 and row 6, counted backwards, gets 3.
const cellblock block2x2{2, 2, {cellt{{'1'}}, cellt{{'2'}}, cellt{{'3'}}, cellt{{'4'}}}};

// clang-format off
const toolcase toolcases[] = {
    {"a brush click", toolkind::brush, onecell(cellt{{152}}), "p 1,1; r",
     {"aaaaaaaaaaaa", "a#aaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 1},
    {"a Shift+click draws a line from the last cell painted", toolkind::brush, onecell(cellt{{152}}), "p 0,0; r; P 4,2; r",
     {"#aaaaaaaaaaa", "a##aaaaaaaaa", "aaa##awaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 2},
    {"a block steps by its size", toolkind::brush, block2x2, "p 1,1; m 5,1; m 5,2; m 5,3; r",
     {"aaaaaaaaaaaa", "a121212aaaaa", "a343434aaaaa", "aaaaa12aaaaa", "aaaaa34aaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 1},
    {"a block clipped at the edges", toolkind::brush, block2x2, "p 11,8; m -1,8; r",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "212121212121"}, 1},
    {"the eraser takes the brush's size", toolkind::eraser, block2x2, "p 5,5; r",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaa..aaaaa", "aaaaa..aaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 1},
    {"a stroke lost stays", toolkind::brush, onecell(cellt{{152}}), "p 0,0; m 2,0; x",
     {"###aaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 1},
    {"a stroke of the cells' own bytes is no step", toolkind::brush, onecell(cellt{{'a'}}), "p 0,0; m 5,0; r",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 0},
    {"a line follows the pointer and stays where released", toolkind::line, onecell(cellt{{152}}), "p 0,0; m 11,8; m 0,8; m 4,2; r",
     {"#aaaaaaaaaaa", "a##aaaaaaaaa", "aaa##awaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 1},
    {"a line lost is taken back", toolkind::line, onecell(cellt{{152}}), "p 0,0; m 5,5; x",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 0},
    {"a rectangle's outline", toolkind::rectangle, onecell(cellt{{152}}), "p 9,6; m 2,2; m 3,7; m 1,1; r",
     {"aaaaaaaaaaaa", "a#########aa", "a#aaaawaa#aa", "a#aaaawaa#aa", "a#aaaawaa#aa", "a#aaaawaa#aa", "a#########aa", "aaaaaawaaaaa", "aaaaaawaaaaa"}, 1},
    {"a rectangle beyond the edges", toolkind::rectangle, onecell(cellt{{152}}), "p -2,7; m 13,-3; r",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "############", "aaaaaawaaaaa"}, 1},
    {"a fill stops at the wall", toolkind::fill, onecell(cellt{{152}}), "p 8,8; r",
     {"############", "############", "######w#####", "######w#####", "######w#####", "######w#####", "######w#####", "######w#####", "######w#####"}, 1},
    {"a Shift+fill takes every equal cell", toolkind::fill, onecell(cellt{{'b'}}), "P 6,4; r",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaabaaaaa", "aaaaaabaaaaa", "aaaaaabaaaaa", "aaaaaabaaaaa", "aaaaaabaaaaa", "aaaaaabaaaaa", "aaaaaabaaaaa"}, 1},
    {"a fill with a block", toolkind::fill, block2x2, "p 6,7; r",
     {"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaa3aaaaa", "aaaaaa1aaaaa", "aaaaaa3aaaaa", "aaaaaa1aaaaa", "aaaaaa3aaaaa", "aaaaaa1aaaaa", "aaaaaa3aaaaa"}, 1},
    {"a press while another is held ends it", toolkind::brush, onecell(cellt{{152}}), "p 0,0; R 4,4; m 9,0; p 1,8; r",
     {"#aaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "aaaaaawaaaaa", "a#aaaawaaaaa"}, 2},
};
// clang-format on

class tool : public testing::TestWithParam<toolcase> {};

// Runs the script of one case through the painter and compares the map and the step count. In the
// last case the right press ends the brush stroke, and the left press ends the pick without
// changing the brush, so 1,8 is still painted with 152.
TEST_P(tool, paintsAndUndoesExactly)
{
    const toolcase& c = GetParam();
    painter p;
    p.tools.Tool(c.tool);
    p.tools.Brush(c.brush);
    std::string input = c.input;
    for (std::size_t from = 0; from < input.size();) {
        std::size_t to = input.find(';', from);
        // The last step has no semicolon after it, so it runs to the end of the input; from then
        // passes the end and the loop stops.
        if (to == std::string::npos)
            to = input.size();
        const std::string step = input.substr(from + (input[from] == ' ' ? 1 : 0), to - from);
        from = to + 1;
        int col = 0, row = 0;
        // Reads past the command letter. "r" and "x" have no numbers, so col and row stay 0 and
        // are not used for them.
        std::sscanf(step.c_str() + 1, " %d,%d", &col, &row);
        switch (step[0]) {
        case 'p':
            p.press({col, row});
            break;
        case 'P':
            p.press({col, row}, true);
            break;
        case 'R':
            p.press({col, row}, false, toolbutton::right);
            break;
        case 'm':
            p.move({col, row});
            break;
        case 'r':
            p.release();
            break;
        case 'x':
            // Losing the mouse can end an edit just as a release does, so its step goes to the
            // history too.
            p.record(p.tools.lost());
            break;
        }
    }
    EXPECT_EQ(text(*p.ds1), c.after);
    EXPECT_EQ(p.history.undoable(), c.steps);
    // Each script ends with a release or a lost mouse, after which no press may be left held.
    EXPECT_FALSE(p.tools.Busy());
    p.undoesexactly();
}

// Each row of toolcases runs as a test of its own, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P(cases, tool, testing::ValuesIn(toolcases), casename());

TEST(tools, pickMakesACellOrABlockTheBrush)
{
    painter p;
    p.tools.Tool(toolkind::pick);
    // Column 6 is wall from row 2 down, so 6,3 gives 'w', which the default brush could not.
    p.click({6, 3});
    ASSERT_EQ(p.tools.Brush().width, 1);
    EXPECT_TRUE(same(p.tools.Brush().cells[0], cellt{{'w'}}));
    // a press and release on two cells, clipped to the map
    p.press({5, 7});
    // From 5,7 the map has columns 5 to 11 and rows 7 to 8 left, so the block is 7 x 2. Its cell
    // 1,1 is 6,8 on the map, a piece of the wall.
    p.move({13, 12});
    p.release();
    ASSERT_EQ(p.tools.Brush().width, 7);
    ASSERT_EQ(p.tools.Brush().height, 2);
    EXPECT_TRUE(same(p.tools.Brush().at(1, 1), cellt{{'w'}}));
    // wholly off the map: nothing
    p.click({-1, -1});
    EXPECT_EQ(p.tools.Brush().width, 7);
    // A pick changes the brush but not the document, so it must leave nothing to undo.
    EXPECT_EQ(p.history.undoable(), 0u);
    // then a stamp of that block with the brush
    p.tools.Tool(toolkind::brush);
    p.click({0, 0});
    EXPECT_EQ(text(*p.ds1)[0], "awaaaaaaaaaa");
    EXPECT_EQ(text(*p.ds1)[1], "awaaaaaaaaaa");
    p.undoesexactly();
}

TEST(tools, theRightButtonPicksInThePaintingTools)
{
    for (const toolkind t : {toolkind::brush, toolkind::eraser, toolkind::line, toolkind::rectangle, toolkind::fill}) {
        // A new painter for each tool starts with the default brush, so the 'w' can only come from
        // this pick. It also drops the press left held at the end of the loop.
        painter p;
        p.tools.Tool(t);
        p.click({6, 5}, false, toolbutton::right);
        EXPECT_TRUE(same(p.tools.Brush().cells[0], cellt{{'w'}})) << infoof(t).name;
        EXPECT_TRUE(samecells(*p.ds1, *p.original));
        // a left release does not end the right button's press
        p.press({1, 1}, false, toolbutton::right);
        p.release(toolbutton::left);
        EXPECT_TRUE(p.tools.Busy());
    }
}

TEST(tools, dragAndTheMiddleButtonPaintNothing)
{
    painter p;
    // No tool is chosen yet, so this click tests the one a toolbox starts with.
    p.click({1, 1});
    p.tools.Tool(toolkind::brush);
    p.click({1, 1}, false, toolbutton::middle);
    EXPECT_TRUE(samecells(*p.ds1, *p.original));
    EXPECT_FALSE(p.tools.Busy());
}

TEST(tools, theCellsChangedAreTold)
{
    painter p;
    p.tools.Tool(toolkind::line);
    p.press({0, 0});
    p.move({2, 0});
    std::set<std::pair<int, int>> told;
    // takechanged() hands over the cells gathered since the last call, here from the press and the
    // move together, and starts afresh. The cells go into a set because order and repeats do not
    // matter.
    for (const cellxy& c : p.tools.takechanged())
        told.insert({c.col, c.row});
    EXPECT_EQ(told, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
    // the line moved: the cells taken back are told too (the first, taken
    // back and painted again, among them)
    p.move({0, 2});
    told.clear();
    for (const cellxy& c : p.tools.takechanged())
        told.insert({c.col, c.row});
    EXPECT_EQ(told, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}));
    p.release();
    // The line was already painted while it was dragged, so the release changes no more cells and
    // has nothing to tell.
    EXPECT_TRUE(p.tools.takechanged().empty());
}

TEST(tools, aBrushOfNoCellsIsRefused)
{
    toolbox tools;
    EXPECT_THROW(tools.Brush(cellblock{}), std::invalid_argument);
    // Two cells are promised and one is given. The cell count must match width times height, or
    // at() would read beyond the cells.
    EXPECT_THROW(tools.Brush(cellblock{2, 1, {cellt{}}}), std::invalid_argument);
    // A refused brush must leave the old one in place, here the default single cell of 152.
    EXPECT_EQ(tools.Brush().width, 1);
    EXPECT_EQ(tools.Brush().cells[0].props[0], 152);
}

// -- the status bar ---------------------------------------------------

TEST(statusbar, theParts)
{
    const cellblock one = onecell(cellt{{152, 0, 0, 0}});
    statusview v;
    v.pointing = true;
    v.col = 12;
    v.row = 4;
    v.cell = cellt{{152, 11, 12, 13}};
    v.letter = U'A';
    v.tool = toolkind::brush;
    // The view holds a pointer to the brush, so the block has to outlive the calls to
    // statustext().
    v.brush = &one;
    v.brushletter = U'A';
    statusparts parts = statustext(v);
    EXPECT_EQ(parts[0], "X 12, Y 4: A 152 11 12 13");
    EXPECT_EQ(parts[1], "Brush");
    EXPECT_EQ(parts[2], "Brush A 152 0 0 0");
    EXPECT_EQ(parts[3], "Zoom 100%");
    EXPECT_EQ(parts[4], "");
    // The parts are joined by two spaces and the empty ones left out, so no gap shows where the
    // selection would be.
    EXPECT_EQ(statusline(parts), "X 12, Y 4: A 152 11 12 13  Brush  Brush A 152 0 0 0  Zoom 100%");

    // off the cells, a blank cell's letter, a block, a selection
    v.pointing = false;
    // Column, row and cell keep their old values; pointing alone decides that the first part is
    // empty.
    v.tool = toolkind::pick;
    // A block of more than one cell is described by its size, although brushletter is still set
    // from before.
    v.brush = &block2x2;
    v.zoom = 25;
    v.selcols = 3;
    v.selrows = 1;
    parts = statustext(v);
    EXPECT_EQ(parts[0], "");
    EXPECT_EQ(parts[2], "Brush 2 x 2");
    EXPECT_EQ(parts[4], "3 x 1 selected");
    EXPECT_EQ(statusline(parts), "Pick  Brush 2 x 2  Zoom 25%  3 x 1 selected");
    v.pointing = true;
    v.cell = cellt{};
    // A space would not be seen, so the letter is left out together with the space after it, and
    // the bytes follow the colon directly.
    v.letter = U' ';
    EXPECT_EQ(statustext(v)[0], "X 12, Y 4: 0 0 0 0");
    v.letter = U'\u20AC';
    EXPECT_EQ(statustext(v)[0], "X 12, Y 4: \u20AC 0 0 0 0");
}

}  // namespace
