// The painting operations of the document against brute-force models: the
// line and the rectangle's outline, the fills (the 4-connected region and
// every equal cell), a brush stamped and repeated, clipped at every edge;
// each edit undone and redone exactly through the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "casename.h"
#include "drawnmap.h"
#include "edits/edithistory.h"
#include "edits/paintedit.h"
#include "paint/brushpaint.h"
#include "paint/floodfill.h"
#include "paint/linecells.h"
#include "samecells.h"

namespace {

bool same(const cellt& a, const cellt& b)
{
    return std::memcmp(a.props, b.props, 4) == 0;
}

std::string shown(const std::vector<cellxy>& cells)
{
    std::string t;
    for (const cellxy& c : cells)
        t += "(" + std::to_string(c.col) + "," + std::to_string(c.row) + ")";
    return t;
}

const cellt ink{{0xF0, 1, 2, 3}};

// -- the line ----------------------------------------------------------

// The line's formula, in floating point: std::round rounds halves away from
// zero, and i * d / n is exact where it is a half.
std::vector<cellxy> modelline(int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1, dy = y2 - y1, n = std::max(std::abs(dx), std::abs(dy));
    std::vector<cellxy> cells;
    for (int i = 0; i <= n; ++i)
        cells.push_back(
            {n ? x1 + int(std::round(double(i) * dx / n)) : x1, n ? y1 + int(std::round(double(i) * dy / n)) : y1});
    return cells;
}

struct linecase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<cellxy> cells;
};

// clang-format off
const linecase lines[] = {
    {"one cell", 3, 4, 3, 4, {{3, 4}}},
    {"the map's corner cell", 0, 0, 0, 0, {{0, 0}}},
    {"across a row", 0, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
    {"up a column", 1, 3, 1, 0, {{1, 3}, {1, 2}, {1, 1}, {1, 0}}},
    {"a diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"a half rounds away from zero", 0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
    {"and back the same way", 2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
    {"a negative half", 0, 0, -2, -1, {{0, 0}, {-1, -1}, {-2, -1}}},
    {"steep", 0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
    {"corner to corner of a 256 map", 0, 0, 255, 1, {}},
    {"off the map and back", -2, 1, 2, -1, {{-2, 1}, {-1, 0}, {0, 0}, {1, -1}, {2, -1}}},
};
// clang-format on

class line : public testing::TestWithParam<linecase> {};

TEST_P(line, givesTheFormulasCells)
{
    const linecase& c = GetParam();
    const std::vector<cellxy> got = linecells(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(shown(got), shown(modelline(c.x1, c.y1, c.x2, c.y2)));
    if (!c.cells.empty()) {
        EXPECT_EQ(shown(got), shown(c.cells));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, line, testing::ValuesIn(lines), casename());

// Every line between cells of a 9 x 9 square: the formula's cells, the ends
// first and last, each cell a neighbour of the one before, none twice.
TEST(lines, everyLineOfASmallSquare)
{
    for (int x1 = -4; x1 <= 4; ++x1)
        for (int y1 = -4; y1 <= 4; ++y1)
            for (int x2 = -4; x2 <= 4; ++x2)
                for (int y2 = -4; y2 <= 4; ++y2) {
                    const std::vector<cellxy> got = linecells(x1, y1, x2, y2);
                    ASSERT_EQ(shown(got), shown(modelline(x1, y1, x2, y2)));
                    ASSERT_EQ(got.front(), (cellxy{x1, y1}));
                    ASSERT_EQ(got.back(), (cellxy{x2, y2}));
                    std::set<std::pair<int, int>> seen;
                    for (std::size_t i = 0; i < got.size(); ++i) {
                        ASSERT_TRUE(seen.insert({got[i].col, got[i].row}).second) << "twice: " << shown(got);
                        const bool near = i == 0 || (std::abs(got[i].col - got[i - 1].col) <= 1 &&
                                                     std::abs(got[i].row - got[i - 1].row) <= 1);
                        ASSERT_TRUE(near) << "a gap: " << shown(got);
                    }
                }
}

// -- the outline -------------------------------------------------------

TEST(outline, everyRectangleOfASmallSquare)
{
    for (int l = -2; l <= 2; ++l)
        for (int t = -2; t <= 2; ++t)
            for (int r = l; r <= 3; ++r)
                for (int b = t; b <= 3; ++b) {
                    const std::vector<cellxy> got = outlinecells({l, t, r, b});
                    std::set<std::pair<int, int>> cells, model;
                    for (const cellxy& c : got) {
                        ASSERT_TRUE(cells.insert({c.col, c.row}).second) << "twice: " << shown(got);
                    }
                    for (int x = l; x <= r; ++x)
                        for (int y = t; y <= b; ++y)
                            if (x == l || x == r || y == t || y == b)
                                model.insert({x, y});
                    ASSERT_EQ(cells, model) << l << "," << t << ":" << r << "," << b;
                    // a walk round it, one cell a step
                    for (std::size_t i = 1; i < got.size(); ++i)
                        ASSERT_EQ(std::abs(got[i].col - got[i - 1].col) + std::abs(got[i].row - got[i - 1].row), 1);
                }
}

// -- the fills ---------------------------------------------------------

// The region of (col, row): its cell, and then every cell equal to it with
// a marked neighbour to a side, until no cell joins.
std::set<std::pair<int, int>> modelregion(const ds1t& ds1, int col, int row)
{
    std::set<std::pair<int, int>> region{{col, row}};
    const cellt target = ds1.cell(1, col, row);
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 0; y < ds1.rows(); ++y)
            for (int x = 0; x < ds1.columns(); ++x)
                if (!region.contains({x, y}) && same(ds1.cell(1, x, y), target) &&
                    (region.contains({x - 1, y}) || region.contains({x + 1, y}) || region.contains({x, y - 1}) ||
                     region.contains({x, y + 1})))
                    grew = region.insert({x, y}).second;
    }
    return region;
}

std::set<std::pair<int, int>> asset(const std::vector<cellxy>& cells)
{
    std::set<std::pair<int, int>> s;
    for (const cellxy& c : cells)
        s.insert({c.col, c.row});
    return s;
}

bool readingorder(const std::vector<cellxy>& cells)
{
    return std::is_sorted(cells.begin(), cells.end(), [](const cellxy& a, const cellxy& b) {
        return std::pair(a.row, a.col) < std::pair(b.row, b.col);
    });
}

struct fillcase {
    const char* name;
    std::vector<std::string> map;
    int col, row;
    std::vector<std::string> region;  // map 1 after the fill with ink: '#'
    std::vector<std::string> every;   // and after the fill of every equal cell
};

// clang-format off
const fillcase fills[] = {
    {"a one-cell map", {"a"}, 0, 0, {"#"}, {"#"}},
    {"one row", {"aabaa"}, 0, 0, {"##baa"}, {"##b##"}},
    {"one column", {"a", "a", "b", "a"}, 0, 3, {"a", "a", "b", "#"}, {"#", "#", "b", "#"}},
    {"diagonals do not connect", {"ab", "ba"}, 0, 0, {"#b", "ba"}, {"#b", "b#"}},
    {"a region touching every edge",
     {"aaaaa", "abbba", "abaca", "abbba", "aaaaa"}, 4, 4,
     {"#####", "#bbb#", "#bac#", "#bbb#", "#####"},
     {"#####", "#bbb#", "#b#c#", "#bbb#", "#####"}},
    {"a spiral",
     {"aaaaa", "bbbba", "aaaba", "abbba", "aaaaa"}, 2, 2,
     {"#####", "bbbb#", "###b#", "#bbb#", "#####"},
     {"#####", "bbbb#", "###b#", "#bbb#", "#####"}},
    {"two regions of one value",
     {"aab", "bba", "aba"}, 0, 0,
     {"##b", "bba", "aba"},
     {"##b", "bb#", "#b#"}},
    {"the corner of a ring", {"abc", "bbb", "cba"}, 2, 2, {"abc", "bbb", "cb#"}, {"#bc", "bbb", "cb#"}},
    {"a cell already the brush's changes nothing", {"#a", "a#"}, 0, 0, {"#a", "a#"}, {"#a", "a#"}},
};
// clang-format on

class fill : public testing::TestWithParam<fillcase> {};

TEST_P(fill, reachesTheModelsRegion)
{
    const fillcase& c = GetParam();
    auto ds1 = drawn(c.map);
    const std::vector<cellxy> region = floodcells(*ds1, 1, c.col, c.row);
    EXPECT_EQ(asset(region), modelregion(*ds1, c.col, c.row));
    EXPECT_TRUE(readingorder(region));
    for (const bool every : {false, true}) {
        auto before = std::make_unique<ds1t>(*ds1);
        edithistory history;
        editstep step = floodstep(*ds1, 1, c.col, c.row, onecell(ink), every);
        EXPECT_EQ(text(*ds1), every ? c.every : c.region) << (every ? "every equal cell" : "the region");
        EXPECT_EQ((cellxy{step.col, step.row}), (cellxy{c.col, c.row}));
        // map 2 untouched; the step undoes and redoes exactly
        EXPECT_TRUE(same(ds1->cell(2, c.col, c.row), cellt{{7, 7, 7, 7}}));
        auto after = std::make_unique<ds1t>(*ds1);
        const bool changed = !step.changes.empty();
        history.record(std::move(step));
        history.undo(*ds1);
        EXPECT_TRUE(samecells(*ds1, *before));
        history.redo(*ds1);
        EXPECT_TRUE(samecells(*ds1, *after));
        EXPECT_EQ(changed, history.undoable() == 1);
        history.undo(*ds1);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, fill, testing::ValuesIn(fills), casename());

// Random maps of few values and every shape from 1 x 1 to 9 x 9, each cell
// clicked: the region is the model's, every equal cell is every equal cell.
TEST(fills, randomMapsAgainstTheModel)
{
    std::mt19937 random(38);
    for (int w = 1; w <= 9; ++w)
        for (int h = 1; h <= 9; h += 2) {
            std::vector<std::string> lines(std::size_t(h), std::string(std::size_t(w), 'a'));
            for (std::string& l : lines)
                for (char& ch : l)
                    ch = "abc"[random() % 3];
            auto ds1 = drawn(lines);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(asset(floodcells(*ds1, 1, x, y)), modelregion(*ds1, x, y));
                    std::set<std::pair<int, int>> equal;
                    for (int yy = 0; yy < h; ++yy)
                        for (int xx = 0; xx < w; ++xx)
                            if (same(ds1->cell(1, xx, yy), ds1->cell(1, x, y)))
                                equal.insert({xx, yy});
                    const std::vector<cellxy> every = equalcells(*ds1, 1, x, y);
                    ASSERT_EQ(asset(every), equal);
                    ASSERT_TRUE(readingorder(every));
                }
        }
}

TEST(fills, aPlaceOffTheMapOrAMapMissingFillsNothing)
{
    auto ds1 = drawn({"aa", "aa"});
    for (const cellxy at : {cellxy{-1, 0}, cellxy{0, -1}, cellxy{2, 0}, cellxy{0, 2}}) {
        EXPECT_TRUE(floodcells(*ds1, 1, at.col, at.row).empty());
        EXPECT_TRUE(floodstep(*ds1, 1, at.col, at.row, onecell(ink), true).changes.empty());
    }
    EXPECT_TRUE(floodcells(*ds1, 3, 0, 0).empty());
    EXPECT_TRUE(floodcells(*ds1, 0, 0, 0).empty());
}

// A block fills its region repeated from the clicked cell.
TEST(fills, aBlockIsRepeatedFromTheClickedCell)
{
    auto ds1 = drawn({"aaaa", "aaaa", "aaab"});
    const cellblock block{2, 1, {cellt{{'x'}}, cellt{{'y'}}}};
    floodstep(*ds1, 1, 1, 0, block);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"yxyx", "yxyx", "yxyb"}));
}

// -- the brush ---------------------------------------------------------

// A 3 x 2 block stamped at every place from two cells beyond each edge of a
// 5 x 4 map: inside the stamp the block's cell, elsewhere the map as it was.
TEST(brush, aStampIsClippedAtEveryEdge)
{
    const cellblock block{3, 2, {cellt{{'1'}}, cellt{{'2'}}, cellt{{'3'}}, cellt{{'4'}}, cellt{{'5'}}, cellt{{'6'}}}};
    for (int col = -4; col <= 6; ++col)
        for (int row = -3; row <= 5; ++row) {
            auto ds1 = drawn({"abcde", "fghij", "klmno", "pqrst"});
            const auto before = std::make_unique<ds1t>(*ds1);
            paintedit edit(*ds1, 1);
            stamp(edit, block, {col, row});
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x) {
                    const bool in = x >= col && x < col + 3 && y >= row && y < row + 2;
                    const cellt want = in ? block.at(x - col, y - row) : before->cell(1, x, y);
                    ASSERT_TRUE(same(ds1->cell(1, x, y), want)) << col << "," << row << " at " << x << "," << y;
                }
            const editstep step = edit.finish({});
            ASSERT_EQ(step.changes.size(), std::size_t(std::max(0, std::min(col + 3, 5) - std::max(col, 0)) *
                                                       std::max(0, std::min(row + 2, 4) - std::max(row, 0))));
        }
}

// A stroke's stamps step by the brush's size from its first cell, below and
// left of it too.
TEST(brush, stampsStepByTheBrushsSize)
{
    const cellblock block{3, 2, std::vector<cellt>(6)};
    const cellxy anchor{5, 5};
    for (int col = -4; col <= 12; ++col)
        for (int row = -4; row <= 12; ++row) {
            const cellxy at = stampat(block, anchor, {col, row});
            ASSERT_EQ((at.col - anchor.col) % 3, 0);
            ASSERT_EQ((at.row - anchor.row) % 2, 0);
            ASSERT_TRUE(col >= at.col && col < at.col + 3 && row >= at.row && row < at.row + 2);
        }
    EXPECT_EQ(stampat(onecell(ink), anchor, {-7, 9}), (cellxy{-7, 9}));
}

TEST(brush, fillingAnAreaRepeatsTheBlockFromItsCorner)
{
    auto ds1 = drawn({"....", "....", "...."});
    const cellblock block{2, 2, {cellt{{'1'}}, cellt{{'2'}}, cellt{{'3'}}, cellt{{'4'}}}};
    editstep step = brushareastep(*ds1, 1, {1, 0, 5, 1}, block);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{".121", ".343", "...."}));
    EXPECT_EQ(step.selection, (cellrect{1, 0, 3, 1}));
    EXPECT_EQ((cellxy{step.col, step.row}), (cellxy{1, 0}));
    // an area that begins beyond the top-left edge keeps its own corner
    brushareastep(*ds1, 1, {-1, -1, 0, 2}, block);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"4121", "2343", "4..."}));
}

// -- the edit under way --------------------------------------------------

TEST(paintedit, tellsTheCellsChangedAndRollsBack)
{
    auto ds1 = drawn({"abc", "def"});
    const auto before = std::make_unique<ds1t>(*ds1);
    paintedit edit(*ds1, 1);
    EXPECT_TRUE(edit.paint(0, 0, ink));
    EXPECT_FALSE(edit.paint(0, 0, ink));  // no change the second time
    EXPECT_FALSE(edit.paint(3, 0, ink));  // outside
    EXPECT_FALSE(edit.paint(-1, 1, ink));
    EXPECT_TRUE(edit.paint(2, 1, ink));
    EXPECT_EQ(shown(edit.takechanged()), "(0,0)(2,1)");
    EXPECT_TRUE(edit.takechanged().empty());
    edit.rollback();
    EXPECT_TRUE(samecells(*ds1, *before));
    EXPECT_EQ(shown(edit.takechanged()), "(0,0)(2,1)");
    // painted again after the rollback, a cell back at its old bytes is no change
    edit.paint(1, 1, ink);
    edit.paint(0, 0, ink);
    edit.paint(0, 0, cellt{{'a'}});
    const editstep step = edit.finish({1, 2, 0, {2, 0, 2, 0}});
    ASSERT_EQ(step.changes.size(), 1u);
    EXPECT_EQ(step.changes[0].col, 1);
    EXPECT_TRUE(same(step.changes[0].before, cellt{{'e'}}));
    EXPECT_TRUE(same(step.changes[0].after, ink));
    EXPECT_EQ(step.col, 2);
    EXPECT_EQ(step.selection, (cellrect{2, 0, 2, 0}));
}

TEST(paintedit, aMapTheDocumentLacksTakesNoPaint)
{
    auto ds1 = drawn({"ab"});
    for (const int map : {0, 3, 21}) {
        paintedit edit(*ds1, map);
        EXPECT_FALSE(edit.paint(0, 0, ink));
        EXPECT_TRUE(edit.finish({}).changes.empty());
    }
}

}  // namespace
