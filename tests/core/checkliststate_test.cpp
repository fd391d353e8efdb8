// The check list's behaviour without a toolkit: what a press on each part
// of a row and each key fire, where the focus goes, the rows in view and
// the wheel; and the grid's outline of a selection of any shape as the
// dashes a back end fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casename.h"
#include "checkliststate.h"
#include "gridoutline.h"

namespace {

// A list of 10 rows of 20 pixels, 200 wide with a value of 60, 5 rows in
// view; what it fires, as "check 3", "choose 0", "turn 2", "up 1", "down 1".
struct listed {
    checkliststate list;
    std::vector<std::string> fired;

    listed()
    {
        list.resize(200, 100);
        list.RowHeight(20);
        list.ValueWidth(60);
        list.Count(10);
        list.fire = [this](checkevent e, int row) {
            const char* names[] = {"check", "choose", "turn", "up", "down"};
            fired.push_back(std::string(names[int(e)]) + " " + std::to_string(row));
        };
    }
};

struct inputcase {
    const char* name;
    // presses at x, y (y below 0: a key, -1 - its number in checkkey)
    std::vector<std::pair<int, int>> input;
    std::vector<std::string> fired;
    int focus, toprow;
};

constexpr int keyof(checkkey k)
{
    return -1 - int(k);
}

class inputs : public testing::TestWithParam<inputcase> {};

TEST_P(inputs, fireAndMoveTheFocus)
{
    listed l;
    for (const auto& [x, y] : GetParam().input) {
        if (y < 0)
            l.list.key(checkkey(-1 - y));
        else
            l.list.press(x, y);
    }
    EXPECT_EQ(l.fired, GetParam().fired);
    EXPECT_EQ(l.list.Focus(), GetParam().focus);
    EXPECT_EQ(l.list.TopRow(), GetParam().toprow);
}

// clang-format off
const inputcase inputcases[] = {
    {"theBoxChecks", {{5, 45}}, {"check 2"}, 2, 0},
    {"theTextChooses", {{30, 45}}, {"choose 2"}, 2, 0},
    {"theValueTurns", {{150, 45}}, {"turn 2"}, 2, 0},
    {"belowTheRowsNothing", {{30, 250}, {-5, 10}, {250, 10}}, {}, -1, 0},
    {"theKeysOnTheFirstRowWithoutAFocus", {{0, keyof(checkkey::space)}}, {"check 0"}, 0, 0},
    {"theArrowsMoveAndFireNothing",
     {{0, keyof(checkkey::down)}, {0, keyof(checkkey::down)}, {0, keyof(checkkey::down)}, {0, keyof(checkkey::up)}},
     {}, 1, 0},
    {"enterRightAndLeft",
     {{30, 65}, {0, keyof(checkkey::enter)}, {0, keyof(checkkey::right)}, {0, keyof(checkkey::left)}},
     {"choose 3", "choose 3", "up 3", "down 3"}, 3, 0},
    {"endBringsTheLastRowIntoView", {{0, keyof(checkkey::end)}}, {}, 9, 5},
    {"pagesStopAtTheEnds",
     {{0, keyof(checkkey::pagedown)}, {0, keyof(checkkey::pagedown)}, {0, keyof(checkkey::pagedown)},
      {0, keyof(checkkey::home)}, {0, keyof(checkkey::pageup)}},
     {}, 0, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(checkliststate, inputs, testing::ValuesIn(inputcases), casename());

// The view: the program's focus comes into view, the scroll bar's range
// follows the count, the wheel scrolls three rows a notch, a press on a row
// scrolled to hits that row, fewer rows keep the focus on the last.
TEST(checkliststate, theRowsInView)
{
    listed l;
    EXPECT_EQ(l.list.FullRows(), 5);
    EXPECT_EQ(l.list.MaxTopRow(), 5);
    l.list.Focus(8);
    EXPECT_EQ(l.list.TopRow(), 4);
    l.list.wheel(120);
    EXPECT_EQ(l.list.TopRow(), 1);
    l.list.wheel(-60);
    l.list.wheel(-60);
    EXPECT_EQ(l.list.TopRow(), 4);
    l.list.press(30, 10);
    EXPECT_EQ(l.fired, (std::vector<std::string>{"choose 4"}));
    l.list.Count(3);
    EXPECT_EQ(l.list.Focus(), 2);
    EXPECT_EQ(l.list.TopRow(), 0);
    EXPECT_EQ(l.list.rowat(59), 2);
    EXPECT_EQ(l.list.rowat(60), -1);
    l.list.Count(0);
    l.list.key(checkkey::space);
    EXPECT_EQ(l.list.Focus(), -1);
}

// The outline of a 3 x 2 rectangle at column 1, row 1 in a grid of 16
// pixels a cell, 10 x 10 of them in view: its top line two pixels across the line between rows 0
// and 1, dashes of four pixels from dark on; a part of the area gives the
// dashes cut to it; scrolled, the lines go with the cells; none beyond the
// cells shown.
TEST(gridoutline, dashesOnTheLinesBetweenCells)
{
    gridstate grid;
    grid.ColCount(20);
    grid.RowCount(20);
    grid.resize(160, 160);
    const gridlook look(grid);
    const std::vector<outlineline> lines = selectionoutline(cellselection::rectangle(20, 20, {1, 1, 3, 2}));
    const std::vector<outlinedash> all = outlinedashes(lines, grid, look, 0, 0, 159, 159);
    std::vector<outlinedash> top;
    for (const outlinedash& d : all)
        if (d.y == 15 && d.height == 2)
            top.push_back(d);
    ASSERT_EQ(top.size(), std::size_t(12));
    EXPECT_EQ(top.front(), (outlinedash{16, 15, 4, 2, true}));
    EXPECT_EQ(top[1], (outlinedash{20, 15, 4, 2, false}));
    EXPECT_EQ(top.back(), (outlinedash{60, 15, 4, 2, false}));
    for (const outlinedash& d : all)
        EXPECT_TRUE(d.x >= 15 && d.x + d.width <= 65 && d.y >= 15 && d.y + d.height <= 49) << d.x << "," << d.y;

    const std::vector<outlinedash> part = outlinedashes(lines, grid, look, 18, 10, 25, 20);
    EXPECT_EQ(part, (std::vector<outlinedash>{{18, 15, 2, 2, true}, {20, 15, 4, 2, false}, {24, 15, 2, 2, true}}));

    grid.scroll(1, 1);
    const std::vector<outlinedash> scrolled = outlinedashes(lines, grid, look, 0, 0, 159, 159);
    ASSERT_FALSE(scrolled.empty());
    EXPECT_EQ(scrolled.front(), (outlinedash{0, 0, 4, 1, true}));

    EXPECT_TRUE(outlinedashes(lines, grid, look, 100, 100, 159, 159).empty());
    EXPECT_TRUE(outlinedashes({}, grid, look, 0, 0, 159, 159).empty());
}

}  // namespace
