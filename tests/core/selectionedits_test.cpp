// The edits of a selection of any shape, each one step of the history
// undone and redone exactly: Delete, Fill selection with brush, the block of
// Copy with its holes and its paste, painting clipped to a selection, Find,
// Count and Replace in it, and the flips and quarter turns of a block and of
// the cells selected against a model of where each cell goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "casename.h"
#include "drawnmap.h"
#include "edits/blockturn.h"
#include "edits/edithistory.h"
#include "edits/editops.h"
#include "edits/paintedit.h"
#include "edits/selectionedits.h"
#include "edits/turnstep.h"
#include "paint/brushpaint.h"
#include "paint/floodfill.h"
#include "paint/linecells.h"
#include "samecells.h"
#include "search/cellsearch.h"
#include "select/likecells.h"

namespace {

const cellt ink{{0xF0, 1, 2, 3}};

// A selection drawn as rows of text: '#' a cell selected.
cellselection drawnselection(const std::vector<std::string>& lines)
{
    const int cols = int(lines[0].size()), rows = int(lines.size());
    std::vector<std::uint8_t> marks;
    for (const std::string& line : lines)
        for (char ch : line)
            marks.push_back(ch == '#');
    return cellselection::marked(cols, rows, marks);
}

// The step recorded, undone and redone through the history: undone, the
// map is before's; redone, after's. A step without changes has changed
// nothing.
void expectundone(ds1t& ds1, editstep step, const ds1t& before)
{
    if (step.changes.empty()) {
        EXPECT_TRUE(samecells(ds1, before)) << "a step without changes";
        return;
    }
    const auto after = std::make_unique<ds1t>(ds1);
    edithistory history;
    history.record(std::move(step));
    ASSERT_NE(history.undo(ds1), nullptr);
    EXPECT_TRUE(samecells(ds1, before)) << "undone";
    ASSERT_NE(history.redo(ds1), nullptr);
    EXPECT_TRUE(samecells(ds1, *after)) << "redone";
}

// -- Delete, Fill selection with brush, Copy and Paste -------------------

TEST(selectionedits, deleteClearsTheSelectedCellsAlone)
{
    auto ds1 = drawn({"abcd", "efgh", "ijkl"});
    const auto before = std::make_unique<ds1t>(*ds1);
    const cellselection s = drawnselection({"#..#", ".##.", "#..."});
    editstep step = clearselectionstep(*ds1, 1, s);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{".bc.", "e..h", ".jkl"}));
    EXPECT_EQ(step.changes.size(), 5u);
    // shown with the selection it was made on, its shape and bounds
    EXPECT_EQ(step.selection, (cellrect{0, 0, 3, 2}));
    EXPECT_EQ(std::pair(step.col, step.row), std::pair(0, 0));
    ASSERT_NE(step.shape, nullptr);
    EXPECT_EQ(*step.shape, s);
    expectundone(*ds1, std::move(step), *before);
    // a rectangle is shown as a rectangle alone, and none changes nothing
    EXPECT_EQ(clearselectionstep(*ds1, 1, cellselection::rectangle(4, 3, {1, 1, 2, 2})).shape, nullptr);
    EXPECT_TRUE(clearselectionstep(*ds1, 1, cellselection::none(4, 3)).changes.empty());
}

TEST(selectionedits, fillRepeatsTheBrushFromTheBoundsCorner)
{
    auto ds1 = drawn({".....", ".....", "....."});
    const auto before = std::make_unique<ds1t>(*ds1);
    cellblock brush{2, 1, {cellt{{'1'}}, cellt{{'2'}}}};
    editstep step = brushselectionstep(*ds1, 1, drawnselection({".....", ".###.", "..#.#"}), brush);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{".....", ".121.", "..2.2"}));
    expectundone(*ds1, std::move(step), *before);

    // a brush with a hole leaves the cells under it as they are
    brush.holes = {false, true};
    brushselectionstep(*ds1, 1, cellselection::all(5, 3), brush);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"1.1.1", "11111", "1.1.1"}));
}

TEST(selectionedits, copyWritesHolesAndPasteBackGivesTheMap)
{
    auto ds1 = drawn({"abcd", "efgh", "ijkl"});
    const auto before = std::make_unique<ds1t>(*ds1);
    const cellselection s = drawnselection({"....", ".#.#", ".##."});
    const cellblock block = copyselection(*ds1, 1, s);
    ASSERT_EQ(std::pair(block.width, block.height), std::pair(3, 2));
    EXPECT_EQ(block.holes, (std::vector<bool>{false, true, false, false, false, true}));
    EXPECT_EQ(block.at(0, 0).props[0], 'f');
    EXPECT_EQ(block.at(2, 0).props[0], 'h');
    EXPECT_EQ(block.at(1, 1).props[0], 'k');

    // Cut: cleared, then pasted back on the bounds' corner, the map again
    clearselectionstep(*ds1, 1, s);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"abcd", "e.g.", "i..l"}));
    pastestep(*ds1, 1, 1, 1, block);
    EXPECT_TRUE(samecells(*ds1, *before));

    // pasted elsewhere, its holes leave the map's cells as they are; as much
    // of it as lies inside the map
    editstep step = pastestep(*ds1, 1, 2, 0, block);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"abfd", "efjk", "ijkl"}));
    expectundone(*ds1, std::move(step), *before);

    // a rectangle copies without holes, none as an empty block
    EXPECT_TRUE(copyselection(*ds1, 1, cellselection::rectangle(4, 3, {0, 0, 1, 1})).holes.empty());
    EXPECT_EQ(copyselection(*ds1, 1, cellselection::none(4, 3)).width, 0);
}

TEST(selectionedits, aBlockOfOneHolePastesNothing)
{
    auto ds1 = drawn({"ab", "cd"});
    const auto before = std::make_unique<ds1t>(*ds1);
    const cellblock hole{1, 1, {cellt{}}, {true}};
    EXPECT_TRUE(pastestep(*ds1, 1, 0, 0, hole).changes.empty());
    EXPECT_TRUE(pasteonto(*ds1, 1, {0, 0, 1, 1}, 0, 0, hole).changes.empty());
    EXPECT_TRUE(samecells(*ds1, *before));
}

// -- painting clipped to a selection --------------------------------------

TEST(selectionedits, everyToolPaintsInsideTheMaskAlone)
{
    const std::vector<std::string> map{"aaaaa", "abbba", "ab.ba", "abbba", "aaaaa"};
    const std::vector<std::string> mask{"##...", ".###.", ".###.", ".###.", "....."};
    struct paintcase {
        std::string name;
        std::function<void(paintedit&)> paint;
        std::vector<std::string> painted;
    };
    const cellblock brush = onecell(ink);
    const paintcase cases[] = {
        {"a stroke across",
         [&](paintedit& e) {
             paintcells(e, linecells(0, 2, 4, 2), brush, {0, 2});
         },
         {"aaaaa", "abbba", "a###a", "abbba", "aaaaa"}},
        {"a stamp over the edge",
         [&](paintedit& e) {
             stamp(e, cellblock{3, 3, std::vector<cellt>(9, ink)}, {3, 3});
         },
         {"aaaaa", "abbba", "ab.ba", "abb#a", "aaaaa"}},
        {"a fill of a region inside",
         [&](paintedit& e) { fillcells(e, 1, 1, brush, false); },
         {"aaaaa", "a###a", "a#.#a", "a###a", "aaaaa"}},
        // the region is found on the whole map, and its cells inside the mask painted
        {"a fill of a region mostly outside",
         [&](paintedit& e) { fillcells(e, 4, 4, brush, false); },
         {"##aaa", "abbba", "ab.ba", "abbba", "aaaaa"}},
        {"every equal cell",
         [&](paintedit& e) { fillcells(e, 2, 2, brush, true); },
         {"aaaaa", "abbba", "ab#ba", "abbba", "aaaaa"}},
    };
    for (const paintcase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ds1 = drawn(map);
        const auto before = std::make_unique<ds1t>(*ds1);
        paintedit edit(*ds1, 1);
        edit.clipto(drawnselection(mask));
        c.paint(edit);
        EXPECT_EQ(text(*ds1), c.painted);
        expectundone(*ds1, edit.finish({}), *before);
    }
}

// -- Find, Count and Replace in the selection ------------------------------

TEST(selectionedits, findCountAndReplaceLookInTheSelectionAlone)
{
    auto ds1 = drawn({"abab", "baba", "abab"});
    const auto before = std::make_unique<ds1t>(*ds1);
    const auto s = std::make_shared<const cellselection>(drawnselection({"##..", ".#.#", "...#"}));
    const cellscope scope = cellscope::inselection(1, s);
    cellpattern a;
    a.props[0] = {'a', 'a'};

    // the selected a's are (0,0), (1,1), (3,1); a find steps through them
    // in reading order and round again
    EXPECT_EQ(countcells(*ds1, a, scope), 3u);
    std::vector<cellplace> found;
    cellplace at{1, 0, 0};
    for (int i = 0; i < 4; ++i)
        found.push_back(at = *findcell(*ds1, a, scope, at));
    EXPECT_EQ(found, (std::vector<cellplace>{{1, 1, 1}, {1, 3, 1}, {1, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ(*findcell(*ds1, a, scope, {1, 0, 0}, searchway::previous), (cellplace{1, 3, 1}));
    std::vector<cellplace> each;
    eachmatch(*ds1, a, scope, [&](const cellplace& p, const cellt&) { each.push_back(p); });
    EXPECT_EQ(each, (std::vector<cellplace>{{1, 0, 0}, {1, 1, 1}, {1, 3, 1}}));

    cellreplacement r;
    r.keep[0] = false;
    r.value.props[0] = 0xF0;
    editstep step = replacestep(*ds1, a, r, scope);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"#bab", "b#b#", "abab"}));
    // shown with the first change current and the selection it was made in
    EXPECT_EQ(std::pair(step.col, step.row), std::pair(0, 0));
    EXPECT_EQ(step.selection, (cellrect{0, 0, 3, 2}));
    ASSERT_NE(step.shape, nullptr);
    EXPECT_EQ(*step.shape, *s);
    expectundone(*ds1, std::move(step), *before);

    // a selection of a larger map is looked at inside this one alone; none
    // holds no cell
    const cellscope wide = cellscope::inselection(1, std::make_shared<const cellselection>(cellselection::all(9, 9)));
    EXPECT_EQ(countcells(*before, a, wide), 6u);
    EXPECT_EQ(countcells(*before, a, cellscope::inselection(1, nullptr)), 0u);
    EXPECT_EQ(countcells(*before, a, cellscope::inselection(3, s)), 0u);
}

// -- flips and quarter turns ----------------------------------------------

// A block of width x height cells, each telling its place, with holes where
// holes says ('.'; empty: none).
cellblock placeblock(int width, int height, const std::vector<std::string>& holes = {})
{
    cellblock b{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            b.cells.push_back(cellt{{0xB0, std::uint8_t(x), std::uint8_t(y), 0}});
            if (!holes.empty())
                b.holes.push_back(holes[std::size_t(y)][std::size_t(x)] == '.');
        }
    for (std::size_t i = 0; i < b.holes.size(); ++i)
        if (b.holes[i])
            b.cells[i] = cellt{};
    return b;
}

struct turncase {
    std::string name;
    blockturn turn;
    // the turned block's cells as the places they came from, row after row
    std::vector<std::pair<int, int>> from;
};

// a block of 3 x 2 cells:  (0,0) (1,0) (2,0)
//                          (0,1) (1,1) (2,1)
const turncase turns[] = {
    {"left to right", blockturn::leftright, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}},
    {"top to bottom", blockturn::topbottom, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}},
    {"clockwise", blockturn::clockwise, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
    {"anticlockwise", blockturn::anticlockwise, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
};

class blockturns : public testing::TestWithParam<turncase> {};

TEST_P(blockturns, moveEachCellAndHoleWhereTheTurnSays)
{
    const turncase& c = GetParam();
    const cellblock block = placeblock(3, 2, {"#.#", "##."});
    const cellblock turned = turnedblock(block, c.turn);
    ASSERT_EQ(std::pair(turned.width, turned.height), turnsside(c.turn) ? std::pair(2, 3) : std::pair(3, 2));
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x) {
            const auto [fx, fy] = c.from[std::size_t(y * turned.width + x)];
            EXPECT_EQ(turned.hole(x, y), block.hole(fx, fy)) << x << "," << y;
            EXPECT_EQ(std::memcmp(turned.at(x, y).props, block.at(fx, fy).props, 4), 0) << x << "," << y;
            // and turnedplace says the same of the cell it came from
            EXPECT_EQ(turnedplace(3, 2, c.turn, {fx, fy}), (cellxy{x, y}));
        }
    // a block without holes turns without holes
    EXPECT_TRUE(turnedblock(placeblock(3, 2), c.turn).holes.empty());
}

INSTANTIATE_TEST_SUITE_P(cases, blockturns, testing::ValuesIn(turns), casename());

// The turn of the cells selected as its rule says, cell by cell: each
// selected cell is lifted (0 0 0 0 left behind) and put down at its turned
// place in the turned bounding rectangle, from the same top-left corner,
// where that lies inside the map.
struct turnmodel {
    std::vector<cellt> cells;  // map 1, row after row
    std::vector<std::uint8_t> selected;
};

turnmodel modelturn(const ds1t& ds1, const cellselection& s, blockturn turn)
{
    const int cols = ds1.columns(), rows = ds1.rows();
    turnmodel m{{}, std::vector<std::uint8_t>(std::size_t(cols) * std::size_t(rows), 0)};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            m.cells.push_back(ds1.cell(1, x, y));
    const std::vector<cellt> old = m.cells;
    const cellrect b = s.bounds();
    for (const cellxy& c : s.cells())
        m.cells[std::size_t(c.row * cols + c.col)] = cellt{};
    for (const cellxy& c : s.cells()) {
        const cellxy t = turnedplace(b.width(), b.height(), turn, {c.col - b.left, c.row - b.top});
        const int x = b.left + t.col, y = b.top + t.row;
        if (x < cols && y < rows) {
            m.cells[std::size_t(y * cols + x)] = old[std::size_t(c.row * cols + c.col)];
            m.selected[std::size_t(y * cols + x)] = 1;
        }
    }
    return m;
}

TEST(turnstep, turnsTheSelectedCellsAsTheModelSays)
{
    std::mt19937 random(46);
    const blockturn all[] = {blockturn::leftright, blockturn::topbottom, blockturn::clockwise,
                             blockturn::anticlockwise};
    for (int trial = 0; trial < 200; ++trial) {
        const int cols = 1 + int(random() % 7), rows = 1 + int(random() % 7);
        std::vector<std::string> lines(std::size_t(rows), std::string(std::size_t(cols), 'a'));
        int n = 0;
        for (std::string& line : lines)
            for (char& ch : line)
                ch = char('A' + n++ % 50);
        auto ds1 = drawn(lines);
        // a rectangle anywhere (clipped at the edges), or any shape
        cellselection s =
            cellselection::rectangle(cols, rows,
                                     cellrect::between(int(random() % unsigned(cols)), int(random() % unsigned(rows)),
                                                       int(random() % unsigned(cols)), int(random() % unsigned(rows))));
        if (trial % 2) {
            std::vector<std::uint8_t> marks(std::size_t(cols * rows));
            for (std::uint8_t& m : marks)
                m = random() % 3 == 0;
            s = cellselection::marked(cols, rows, marks);
        }
        const blockturn turn = all[trial % 4];
        SCOPED_TRACE("trial " + std::to_string(trial));

        const auto before = std::make_unique<ds1t>(*ds1);
        const turnmodel model = modelturn(*ds1, s, turn);
        turnedcells made = turnstep(*ds1, 1, s, turn);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                ASSERT_EQ(std::memcmp(ds1->cell(1, x, y).props, model.cells[std::size_t(y * cols + x)].props, 4), 0)
                    << x << "," << y;
        EXPECT_EQ(made.after, cellselection::marked(cols, rows, model.selected));
        // shown with the selection it was made on; map 2 untouched
        EXPECT_EQ(made.step.selection, s.bounds());
        for (const editstep::change& c : made.step.changes)
            EXPECT_EQ(c.map, 1);
        expectundone(*ds1, std::move(made.step), *before);
    }
}

// A few turns seen whole: a rectangle turned at the map's corner is clipped,
// the cells it leaves are cleared, and an irregular selection's cells move
// within their bounding rectangle over the cells it left out.
TEST(turnstep, aRectangleTurnedAtTheEdgeIsClipped)
{
    auto ds1 = drawn({"abcd", "efgh", "ijkl"});
    turnedcells t = turnstep(*ds1, 1, cellselection::rectangle(4, 3, {1, 1, 3, 1}), blockturn::clockwise);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{"abcd", "ef..", "igkl"}));
    EXPECT_EQ(t.after, cellselection::rectangle(4, 3, {1, 1, 1, 2}));

    ds1 = drawn({"abcd", "efgh", "ijkl"});
    t = turnstep(*ds1, 1, drawnselection({"#...", "##..", "...."}), blockturn::leftright);
    EXPECT_EQ(text(*ds1), (std::vector<std::string>{".acd", "fegh", "ijkl"}));
    EXPECT_EQ(t.after, drawnselection({".#..", "##..", "...."}));

    // none selected: nothing changes, none selected after
    t = turnstep(*ds1, 1, cellselection::none(4, 3), blockturn::anticlockwise);
    EXPECT_TRUE(t.step.changes.empty());
    EXPECT_TRUE(t.after.empty());
}

}  // namespace
