// The selection model against a brute-force set of cells: rectangles, the
// Wand's region and Same's cells, each replacing, added to, taken from or
// met with the selection; every cell, none, the inverse; and what is read
// of a selection (its count, bounds, runs, cells and outline), on maps with
// holes and at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "casename.h"
#include "drawnmap.h"
#include "select/cellselection.h"
#include "select/likecells.h"
#include "select/selectionoutline.h"

// Lines in a set, in any order.
bool operator<(const outlineline& a, const outlineline& b)
{
    return std::tie(a.x, a.y, a.x2, a.y2) < std::tie(b.x, b.y, b.x2, b.y2);
}

namespace {

using cellset = std::set<std::pair<int, int>>;  // (col, row)

// -- the model ----------------------------------------------------------

cellset modelrect(int cols, int rows, const cellrect& r)
{
    cellset s;
    for (int y = std::max(r.top, 0); y <= std::min(r.bottom, rows - 1); ++y)
        for (int x = std::max(r.left, 0); x <= std::min(r.right, cols - 1); ++x)
            s.insert({x, y});
    return s;
}

bool equalcell(const ds1t& ds1, int x1, int y1, int x2, int y2)
{
    const cellt a = ds1.cell(1, x1, y1), b = ds1.cell(1, x2, y2);
    return std::equal(a.props, a.props + 4, b.props);
}

// The Wand's region found by a plain search through sides; Same's by
// looking at every cell.
cellset modellike(const ds1t& ds1, int col, int row, bool every)
{
    cellset s;
    if (col < 0 || row < 0 || col >= ds1.columns() || row >= ds1.rows())
        return s;
    if (every) {
        for (int y = 0; y < ds1.rows(); ++y)
            for (int x = 0; x < ds1.columns(); ++x)
                if (equalcell(ds1, x, y, col, row))
                    s.insert({x, y});
        return s;
    }
    std::deque<std::pair<int, int>> next{{col, row}};
    s.insert({col, row});
    while (!next.empty()) {
        const auto [x, y] = next.front();
        next.pop_front();
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            if (nx >= 0 && ny >= 0 && nx < ds1.columns() && ny < ds1.rows() && !s.contains({nx, ny}) &&
                equalcell(ds1, nx, ny, col, row)) {
                s.insert({nx, ny});
                next.push_back({nx, ny});
            }
    }
    return s;
}

cellset modelcombine(selectmode mode, const cellset& a, const cellset& b)
{
    cellset out;
    switch (mode) {
    case selectmode::replace:
        return b;
    case selectmode::add:
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
        break;
    case selectmode::subtract:
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
        break;
    case selectmode::intersect:
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
        break;
    }
    return out;
}

// The outline's lines cut into lines of one cell's side, each once: the
// sides between a cell in the set and one that is not.
std::set<outlineline> modelsides(int cols, int rows, const cellset& s)
{
    const auto in = [&](int x, int y) { return s.contains({x, y}); };
    std::set<outlineline> sides;
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= cols; ++x) {
            if (x < cols && in(x, y - 1) != in(x, y))
                sides.insert({x, y, x + 1, y});
            if (y < rows && in(x - 1, y) != in(x, y))
                sides.insert({x, y, x, y + 1});
        }
    return sides;
}

// Everything read of a selection agrees with the set it should hold.
void expectholds(const cellselection& s, const cellset& model, int cols, int rows, const std::string& where)
{
    SCOPED_TRACE(where);
    ASSERT_EQ(s.columns(), cols);
    ASSERT_EQ(s.rows(), rows);
    EXPECT_EQ(s.count(), model.size());
    EXPECT_EQ(s.empty(), model.empty());
    for (int y = -1; y <= rows; ++y)
        for (int x = -1; x <= cols; ++x)
            ASSERT_EQ(s.contains(x, y), model.contains({x, y})) << "cell " << x << "," << y;

    // the bounds, and whether the cells fill them
    cellrect bounds{0, 0, -1, -1};
    if (!model.empty()) {
        bounds = {cols, rows, -1, -1};
        for (const auto& [x, y] : model)
            bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                      std::max(bounds.bottom, y)};
    }
    EXPECT_EQ(s.bounds(), bounds);
    EXPECT_EQ(s.isrectangle(), !model.empty() && model == modelrect(cols, rows, bounds));

    // the cells in reading order, and the runs: apart, each wholly selected
    std::vector<cellxy> cells;
    for (const auto& [x, y] : model)
        cells.push_back({x, y});
    std::sort(cells.begin(), cells.end(),
              [](const cellxy& a, const cellxy& b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    EXPECT_EQ(s.cells(), cells);
    std::vector<cellxy> fromruns;
    std::vector<cellrun> rs = s.runs();
    for (std::size_t i = 0; i < rs.size(); ++i) {
        for (int x = rs[i].left; x <= rs[i].right; ++x)
            fromruns.push_back({x, rs[i].row});
        EXPECT_FALSE(model.contains({rs[i].left - 1, rs[i].row})) << "a run that goes on to its left";
        EXPECT_FALSE(model.contains({rs[i].right + 1, rs[i].row})) << "a run that goes on to its right";
    }
    EXPECT_EQ(fromruns, cells);

    // the outline: its lines cut into sides are the model's, and no two
    // lines along one line of the grid touch or overlap
    const std::vector<outlineline> lines = selectionoutline(s);
    std::set<outlineline> sides;
    for (const outlineline& l : lines) {
        ASSERT_TRUE((l.y == l.y2 && l.x < l.x2) || (l.x == l.x2 && l.y < l.y2));
        for (int k = 0; k < std::max(l.x2 - l.x, l.y2 - l.y); ++k) {
            const outlineline side =
                l.y == l.y2 ? outlineline{l.x + k, l.y, l.x + k + 1, l.y} : outlineline{l.x, l.y + k, l.x, l.y + k + 1};
            EXPECT_TRUE(sides.insert(side).second) << "a side twice";
        }
    }
    EXPECT_EQ(sides, modelsides(cols, rows, model));
    for (const outlineline& a : lines)
        for (const outlineline& b : lines) {
            const bool across = &a != &b && a.y == a.y2 && b.y == b.y2 && a.y == b.y;
            const bool down = &a != &b && a.x == a.x2 && b.x == b.x2 && a.x == b.x;
            EXPECT_TRUE(!across || a.x2 < b.x || b.x2 < a.x) << "two lines across that could be one";
            EXPECT_TRUE(!down || a.y2 < b.y || b.y2 < a.y) << "two lines down that could be one";
        }
    EXPECT_TRUE(!s.isrectangle() || lines.size() == 4u) << "a rectangle's outline of other than four lines";
}

// -- a table of selections made one after another ------------------------

// A selection made: a rectangle, the Wand or Same at a cell, each met with
// the selection before as mode says; or every cell, none, the inverse.
struct selectop {
    enum kind { rect, wand, same, all, none, inverse } what;
    selectmode mode = selectmode::replace;
    cellrect area{};  // rect: the rectangle; wand, same: (left, top) the cell
};

struct selectcase {
    std::string name;
    std::vector<std::string> map;
    std::vector<selectop> ops;
    std::vector<std::string> selected;  // '#' for a cell selected at the end
};

selectop rectop(selectmode mode, int x1, int y1, int x2, int y2)
{
    return {selectop::rect, mode, {x1, y1, x2, y2}};
}
selectop wandop(selectmode mode, int x, int y)
{
    return {selectop::wand, mode, {x, y, x, y}};
}
selectop sameop(selectmode mode, int x, int y)
{
    return {selectop::same, mode, {x, y, x, y}};
}

using sm = selectmode;

// clang-format off
const selectcase selectcases[] = {
    {"a rectangle", {"abc", "def", "ghi"}, {rectop(sm::replace, 1, 0, 2, 1)}, {".##", ".##", "..."}},
    {"a rectangle clipped at every edge", {"abc", "def"}, {rectop(sm::replace, -5, -5, 9, 9)}, {"###", "###"}},
    {"a rectangle beside the map selects none", {"abc"}, {rectop(sm::replace, 3, 0, 5, 0)}, {"..."}},
    {"the wand's region goes round a hole",
     {"aaaaa", "abbba", "ab.ba", "abbba", "aaaaa"}, {wandop(sm::replace, 0, 0)},
     {"#####", "#...#", "#...#", "#...#", "#####"}},
    {"the wand in the hole selects the hole", {"aaa", "a.a", "aaa"}, {wandop(sm::replace, 1, 1)},
     {"...", ".#.", "..."}},
    {"the wand reaches through sides, not corners", {"ab", "ba"}, {wandop(sm::replace, 0, 0)}, {"#.", ".."}},
    {"same reaches corners and beyond", {"ab", "ba"}, {sameop(sm::replace, 0, 0)}, {"#.", ".#"}},
    {"all four bytes count: same", {"aA", "Aa"}, {sameop(sm::replace, 1, 0)}, {".#", "#."}},
    {"a wand off the map selects none", {"aa", "aa"}, {rectop(sm::replace, 0, 0, 1, 1), wandop(sm::replace, 2, 0)},
     {"..", ".."}},
    {"shift adds the wand to a rectangle", {"abbb", "aaaa", "cccc"},
     {rectop(sm::replace, 2, 2, 3, 2), wandop(sm::add, 0, 0)}, {"#...", "####", "..##"}},
    {"ctrl takes the wand away", {"abbb", "aaaa", "cccc"},
     {rectop(sm::replace, 0, 0, 3, 2), wandop(sm::subtract, 0, 0)}, {".###", "....", "####"}},
    {"both keep what lies in both", {"abbb", "aaaa", "cccc"},
     {rectop(sm::replace, 2, 0, 3, 2), sameop(sm::intersect, 0, 1)}, {"....", "..##", "...."}},
    {"a rectangle added inside a rectangle", {"abcd", "efgh"},
     {rectop(sm::replace, 0, 0, 3, 1), rectop(sm::add, 1, 0, 2, 1)}, {"####", "####"}},
    {"two rectangles added that make one", {"abcd", "efgh"},
     {rectop(sm::replace, 0, 0, 1, 1), rectop(sm::add, 2, 0, 3, 1)}, {"####", "####"}},
    {"a hole cut into a rectangle", {"abc", "def", "ghi"},
     {rectop(sm::replace, 0, 0, 2, 2), rectop(sm::subtract, 1, 1, 1, 1)}, {"###", "#.#", "###"}},
    {"the inverse of a ring", {"abc", "def", "ghi"},
     {rectop(sm::replace, 0, 0, 2, 2), rectop(sm::subtract, 1, 1, 1, 1), {selectop::inverse}}, {"...", ".#.", "..."}},
    {"the inverse of none is all", {"ab", "cd"}, {{selectop::none}, {selectop::inverse}}, {"##", "##"}},
    {"all, then none", {"ab", "cd"}, {{selectop::all}, {selectop::none}}, {"..", ".."}},
    {"intersect with none", {"ab", "cd"}, {{selectop::all}, rectop(sm::intersect, 5, 5, 6, 6)}, {"..", ".."}},
    {"a checkerboard's outline", {"abab", "baba", "abab"}, {sameop(sm::replace, 0, 0)}, {"#.#.", ".#.#", "#.#."}},
    {"a selection across a word's edge", {std::string(130, 'a'), std::string(64, 'b') + std::string(66, 'a')},
     {wandop(sm::replace, 129, 1), rectop(sm::subtract, 63, 0, 64, 0)},
     {std::string(63, '#') + ".." + std::string(65, '#'), std::string(64, '.') + std::string(66, '#')}},
};
// clang-format on

class selectsteps : public testing::TestWithParam<selectcase> {};

TEST_P(selectsteps, agreeWithTheModel)
{
    const selectcase& c = GetParam();
    auto ds1 = drawn(c.map);
    const int cols = ds1->columns(), rows = ds1->rows();
    cellselection s = cellselection::none(cols, rows);
    cellset model;
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
        const selectop& op = c.ops[i];
        cellselection made;
        cellset mademodel;
        switch (op.what) {
        case selectop::rect:
            made = cellselection::rectangle(cols, rows, op.area);
            mademodel = modelrect(cols, rows, op.area);
            break;
        case selectop::wand:
        case selectop::same:
            made = op.what == selectop::wand ? wandcells(*ds1, 1, op.area.left, op.area.top)
                                             : samecells(*ds1, 1, op.area.left, op.area.top);
            mademodel = modellike(*ds1, op.area.left, op.area.top, op.what == selectop::same);
            break;
        case selectop::all:
            made = cellselection::all(cols, rows);
            mademodel = modelrect(cols, rows, {0, 0, cols - 1, rows - 1});
            break;
        case selectop::none:
            made = cellselection::none(cols, rows);
            break;
        case selectop::inverse:
            s = s.inverse();
            model = modelcombine(sm::subtract, modelrect(cols, rows, {0, 0, cols - 1, rows - 1}), model);
            expectholds(s, model, cols, rows, "step " + std::to_string(i + 1));
            continue;
        }
        expectholds(made, mademodel, cols, rows, "made at step " + std::to_string(i + 1));
        s.combine(op.mode, made);
        model = modelcombine(op.mode, model, mademodel);
        expectholds(s, model, cols, rows, "step " + std::to_string(i + 1));
    }
    std::vector<std::string> selected(std::size_t(rows), std::string(std::size_t(cols), '.'));
    for (const cellxy& cell : s.cells())
        selected[std::size_t(cell.row)][std::size_t(cell.col)] = '#';
    EXPECT_EQ(selected, c.selected);
}

INSTANTIATE_TEST_SUITE_P(cases, selectsteps, testing::ValuesIn(selectcases), casename());

// Random maps of three values, each 1 to 256 cells a side, and random steps
// of every kind: the selection always holds the model's cells.
TEST(selection, randomStepsAgainstTheModel)
{
    std::mt19937 random(46);
    for (int trial = 0; trial < 60; ++trial) {
        const int sides[] = {1, 2, 5, 63, 64, 65, 130, 256};
        const int cols = sides[random() % 8], rows = sides[random() % 8];
        std::vector<std::string> lines(std::size_t(rows), std::string(std::size_t(cols), 'a'));
        for (std::string& line : lines)
            for (char& ch : line)
                ch = "aab."[random() % 4];
        auto ds1 = drawn(lines);
        cellselection s = cellselection::none(cols, rows);
        cellset model;
        for (int step = 0; step < 6; ++step) {
            const auto mode = selectmode(random() % 4);
            const int x = int(random() % unsigned(cols + 2)) - 1, y = int(random() % unsigned(rows + 2)) - 1;
            cellselection made;
            cellset mademodel;
            switch (random() % 4) {
            case 0: {
                const cellrect r = cellrect::between(x, y, int(random() % unsigned(cols + 2)) - 1,
                                                     int(random() % unsigned(rows + 2)) - 1);
                made = cellselection::rectangle(cols, rows, r);
                mademodel = modelrect(cols, rows, r);
                break;
            }
            case 1:
                made = wandcells(*ds1, 1, x, y);
                mademodel = modellike(*ds1, x, y, false);
                break;
            case 2:
                made = samecells(*ds1, 1, x, y);
                mademodel = modellike(*ds1, x, y, true);
                break;
            default:
                made = s.inverse();
                mademodel = modelcombine(sm::subtract, modelrect(cols, rows, {0, 0, cols - 1, rows - 1}), model);
                break;
            }
            s.combine(mode, made);
            model = modelcombine(mode, model, mademodel);
            expectholds(s, model, cols, rows,
                        "trial " + std::to_string(trial) + ", step " + std::to_string(step) + ", " +
                            std::to_string(cols) + " x " + std::to_string(rows));
            if (HasFatalFailure())
                return;
        }
    }
}

// Two ways to keep the same cells make equal selections; selections of maps
// of other sizes are not equal, and one of another map met with this one
// gives only its cells inside this map.
TEST(selection, theSameCellsAreEqualHoweverKept)
{
    const std::vector<std::uint8_t> marks{0, 1, 1, 0, 1, 1};  // 3 x 2: a rectangle of 2 x 2
    const cellselection bybits = cellselection::marked(3, 2, marks);
    EXPECT_TRUE(bybits.isrectangle());
    EXPECT_EQ(bybits, cellselection::rectangle(3, 2, {1, 0, 2, 1}));
    EXPECT_NE(bybits, cellselection::rectangle(4, 2, {1, 0, 2, 1}));
    EXPECT_EQ(cellselection::marked(3, 2, {}), cellselection::none(3, 2));

    cellselection small = cellselection::none(3, 2);
    small.combine(selectmode::replace, cellselection::all(5, 5));
    EXPECT_EQ(small, cellselection::all(3, 2));
    cellselection big = cellselection::all(5, 5);
    big.combine(selectmode::subtract, cellselection::all(3, 2));
    EXPECT_EQ(big.count(), 25u - 6u);
}

// The Wand and Same on a map the document does not hold select nothing.
TEST(selection, aMapTheDocumentLacksGivesNone)
{
    auto ds1 = drawn({"aa", "aa"});
    EXPECT_TRUE(wandcells(*ds1, 3, 0, 0).empty());
    EXPECT_TRUE(samecells(*ds1, 0, 0, 0).empty());
    EXPECT_EQ(wandcells(*ds1, 2, 1, 1), cellselection::all(2, 2));  // map 2 is all 7 7 7 7
}

}  // namespace
