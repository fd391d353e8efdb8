// Find, count, replace and the census over a small document of three maps:
// reading order, wrapping round, the previous direction, one map, a
// rectangle, no match; a replace as one step over several maps, undone and
// redone to the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "casename.h"
#include "edits/edithistory.h"
#include "patterntext.h"
#include "search/cellsearch.h"

namespace {

// A and B share their first byte, so the pattern 152,*,*,* finds both, while 152,1,*,* finds B
// alone. C has the same value in each byte and, like '.', lies inside the range 0-7, which the
// ranges case of the replace tests needs.
const cellt dot{{0, 0, 0, 0}}, A{{152, 0, 5, 0}}, B{{152, 1, 0, 255}}, C{{7, 7, 7, 7}};

// Three maps of 5 x 3 cells, each row as a picture: '.' 0 0 0 0, 'A' 152 0
// 5 0, 'B' 152 1 0 255, 'C' 7 7 7 7.
const char* const pictures[3][3] = {
    {"..A..", ".....", "B...A"},
    {".....", ".A...", "...C."},
    {"A....", ".....", "....B"},
};

// Builds the three maps anew on each call, so a test can change one document and hold it against
// another that was never touched.
std::unique_ptr<ds1t> document()
{
    auto ds1 = ds1t::create();
    // xsize and ysize are the last column and row, not the counts: 4 and 2 make 5 columns and 3
    // rows.
    ds1->xsize = 4;
    ds1->ysize = 2;
    // Two floor maps and no object maps make 2 x 0 + 2 + 1 = 3 maps, the number of pictures.
    ds1->floormaps = 2;
    // The header fields above come first and the cells below afterwards, since the maps get their
    // size from the former and must have it before the latter are stored.
    ds1->sizemaps();
    for (int L = 1; L <= 3; ++L)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // The pictures are indexed by map, row and column, but setcell takes map, column
                // and row; maps count from 1, hence L - 1.
                const char c = pictures[L - 1][y][x];
                ds1->setcell(L, x, y, c == 'A' ? A : c == 'B' ? B : c == 'C' ? C : dot);
            }
    return ds1;
}

// Compares the bytes of the maps alone, not the header or the names. The counts are compared
// first, so memcmp runs only over lengths that agree.
bool samecells(const ds1t& a, const ds1t& b)
{
    return a.mapbytecount() == b.mapbytecount() && std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}

// Writes a place as map:column,row, so {3, 4, 2} becomes "3:4,2", and an empty result as "none".
// The tests compare these strings, which makes a failure readable.
std::string shown(const std::optional<cellplace>& p)
{
    return p ? std::to_string(p->map) + ":" + std::to_string(p->col) + "," + std::to_string(p->row) : "none";
}

// Must stand above the tables finds and replaces, which copy it: objects at namespace scope in one
// file are initialised from top to bottom.
const cellscope every = cellscope::everymap();

// One search. The cell in from need not lie in scope, nor match the pattern; several rows start on
// another map or outside the rectangle.
struct findcase {
    const char* name;
    const char* pattern;
    cellscope scope;
    cellplace from;
    searchway way;
    const char* found;  // map:col,row, or none
};

// A search looks at from last of all, not first: starting on the A at 1:2,0, next gives 1:0,2. The
// cell itself is found only after a full round, as with the single C at 2:3,2.
const findcase finds[] = {
    // reading order: along a row, down the rows, on to the next map
    {"along the row", "152,*,*,*", every, {1, 0, 0}, searchway::next, "1:2,0"},
    {"down to a later row", "152,*,*,*", every, {1, 2, 0}, searchway::next, "1:0,2"},
    {"to the end of the row", "152,*,*,*", every, {1, 0, 2}, searchway::next, "1:4,2"},
    {"across a map boundary", "152,*,*,*", every, {1, 4, 2}, searchway::next, "2:1,1"},
    {"over a map without a match", "152,1,*,*", every, {1, 0, 2}, searchway::next, "3:4,2"},
    {"from the last cell of the last map, round to the first", "152,*,*,*", every, {3, 4, 2}, searchway::next, "1:2,0"},
    {"to the last cell of the last map", "152,1,*,*", every, {3, 0, 0}, searchway::next, "3:4,2"},
    {"round to the only match, which is where it began", "7,7,7,7", every, {2, 3, 2}, searchway::next, "2:3,2"},
    {"from a cell that does not match", "7,*,*,*", every, {1, 1, 1}, searchway::next, "2:3,2"},
    {"ranges at both ends", "152,0-1,0-5,0-255", every, {2, 1, 1}, searchway::next, "3:0,0"},
    // the previous direction
    {"previous along the row", "152,*,*,*", every, {1, 4, 2}, searchway::previous, "1:0,2"},
    {"previous up to an earlier row", "152,*,*,*", every, {1, 0, 2}, searchway::previous, "1:2,0"},
    {"previous across a map boundary", "152,*,*,*", every, {2, 1, 1}, searchway::previous, "1:4,2"},
    {"previous from the first match, round to the last cell",
     "152,*,*,*",
     every,
     {1, 2, 0},
     searchway::previous,
     "3:4,2"},
    {"previous from the first cell", "152,*,*,*", every, {1, 0, 0}, searchway::previous, "3:4,2"},
    {"previous round to where it began", "7,7,7,7", every, {2, 3, 2}, searchway::previous, "2:3,2"},
    // one map
    {"one map, round within it", "152,*,*,*", cellscope::wholemap(1), {1, 4, 2}, searchway::next, "1:2,0"},
    {"one map, previous round within it", "152,*,*,*", cellscope::wholemap(1), {1, 2, 0}, searchway::previous, "1:4,2"},
    {"one map from another map before it", "152,*,*,*", cellscope::wholemap(3), {1, 0, 0}, searchway::next, "3:0,0"},
    {"one map from another map after it", "152,*,*,*", cellscope::wholemap(1), {2, 0, 0}, searchway::next, "1:2,0"},
    {"one map, previous from a map after it",
     "152,*,*,*",
     cellscope::wholemap(1),
     {3, 0, 0},
     searchway::previous,
     "1:4,2"},
    {"one map, its only match", "152,*,*,*", cellscope::wholemap(2), {2, 1, 1}, searchway::next, "2:1,1"},
    // a rectangle: columns 1 to 4 of map 1 leave B at column 0 out
    {"a rectangle", "152,*,*,*", cellscope::within(1, {1, 0, 4, 2}), {1, 2, 0}, searchway::next, "1:4,2"},
    {"a rectangle, round", "152,*,*,*", cellscope::within(1, {1, 0, 4, 2}), {1, 4, 2}, searchway::next, "1:2,0"},
    {"a rectangle, previous", "152,*,*,*", cellscope::within(1, {1, 0, 4, 2}), {1, 2, 0}, searchway::previous, "1:4,2"},
    {"a rectangle from a cell outside it",
     "152,*,*,*",
     cellscope::within(1, {1, 1, 4, 2}),
     {1, 0, 0},
     searchway::next,
     "1:4,2"},
    {"a rectangle of one row", "152,*,*,*", cellscope::within(1, {0, 2, 3, 2}), {1, 4, 2}, searchway::next, "1:0,2"},
    {"a rectangle clipped at the map's edges",
     "152,1,*,*",
     cellscope::within(3, {3, -5, 10, 10}),
     {1, 0, 0},
     searchway::next,
     "3:4,2"},
    // no match
    {"no cell matches", "9,9,9,9", every, {1, 0, 0}, searchway::next, "none"},
    {"no cell matches, previous", "9,9,9,9", every, {2, 2, 2}, searchway::previous, "none"},
    {"no match in the map", "7,*,*,*", cellscope::wholemap(1), {1, 0, 0}, searchway::next, "none"},
    {"no match in the rectangle", "152,1,*,*", cellscope::within(1, {1, 0, 4, 2}), {1, 0, 0}, searchway::next, "none"},
    {"a map the document lacks", "*,*,*,*", cellscope::wholemap(4), {1, 0, 0}, searchway::next, "none"},
    {"a rectangle outside the map", "*,*,*,*", cellscope::within(1, {5, 0, 9, 2}), {1, 0, 0}, searchway::next, "none"},
};

// GoogleTest finds this overload through the namespace of findcase, so it has to stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const findcase& c, std::ostream* os)
{
    *os << c.name;
}

class FindCell : public testing::TestWithParam<findcase> {};

// Each row of finds runs as a test of its own, on its own document.
TEST_P(FindCell, FindsTheNextMatchInReadingOrder)
{
    const findcase& c = GetParam();
    const auto ds1 = document();
    EXPECT_EQ(shown(findcell(*ds1, readpattern(c.pattern), c.scope, c.from, c.way)), c.found);
}

// The rows are registered under the suite name Cases/FindCell, so the plain TEST(FindCell, ...)
// below, which has no parameter, does not collide with them.
INSTANTIATE_TEST_SUITE_P(Cases, FindCell, testing::ValuesIn(finds), casename());

// Stepping on from each match visits every match once, in reading order,
// as eachmatch lists them, and the other way in reverse.
TEST(FindCell, StepsThroughEveryMatchAsEachmatchListsThem)
{
    const auto ds1 = document();
    const cellpattern pattern = readpattern("152,*,*,*");
    std::string listed;
    // eachmatch hands over the place and the cell together; the callback checks the cell against
    // the pattern as well as noting the place.
    eachmatch(*ds1, pattern, every, [&](const cellplace& p, const cellt& c) {
        EXPECT_TRUE(pattern.matches(c));
        listed += shown(p) + " ";
    });
    EXPECT_EQ(listed, "1:2,0 1:0,2 1:4,2 2:1,1 3:0,0 3:4,2 ");
    std::string next, previous;
    // Starts on the last match, which is also the last cell, so the first step wraps round to
    // 1:2,0 and the sixth comes back to 3:4,2.
    cellplace at{3, 4, 2};
    // The assignment inside shown moves at on to the match just found. Dereferencing the result
    // needs a match to exist, which the check of the list above has shown.
    for (int i = 0; i < 6; ++i)
        next += shown(at = *findcell(*ds1, pattern, every, at)) + " ";
    EXPECT_EQ(next, listed);
    // Again from 3:4,2, now backwards. Each place found is put in front, so the six steps 3:0,0,
    // 2:1,1, 1:4,2, 1:0,2, 1:2,0 and 3:4,2 read in reverse in the string.
    for (int i = 0; i < 6; ++i)
        previous = shown(at = *findcell(*ds1, pattern, every, at, searchway::previous)) + " " + previous;
    EXPECT_EQ(previous, "3:4,2 1:2,0 1:0,2 1:4,2 2:1,1 3:0,0 ");
}

TEST(CountCells, CountsTheMatchesOfTheScope)
{
    const auto ds1 = document();
    const struct {
        const char* pattern;
        cellscope scope;
        std::size_t count;
    } cases[] = {
        {"152,*,*,*", every, 6},
        {"*,*,*,*", every, 45},
        {"0,0,0,0", every, 38},
        {"152,0,*,*", every, 4},
        {"152,*,*,*", cellscope::wholemap(1), 3},
        {"152,*,*,*", cellscope::wholemap(2), 1},
        {"152,*,*,*", cellscope::within(1, {1, 0, 4, 2}), 2},
        {"152,*,*,*", cellscope::within(3, {-3, -3, 300, 300}), 2},
        {"7,7,7,7", cellscope::wholemap(3), 0},
        {"*,*,*,*", cellscope::wholemap(4), 0},
        {"*,*,*,*", cellscope::wholemap(0), 0},
    };
    for (const auto& c : cases) {
        const cellpattern pattern = readpattern(c.pattern);
        EXPECT_EQ(countcells(*ds1, pattern, c.scope), c.count) << c.pattern;
        // the places of the same matches, as eachmatch visits them
        std::vector<cellplace> visited;
        eachmatch(*ds1, pattern, c.scope, [&](const cellplace& p, const cellt&) { visited.push_back(p); });
        EXPECT_EQ(matchplaces(*ds1, pattern, c.scope), visited) << c.pattern;
        EXPECT_EQ(visited.size(), c.count) << c.pattern;
    }
}

// The places of the matches in maps larger than the pieces they are looked
// through in, matches sparse and dense, every map, one map and a rectangle.
TEST(MatchPlaces, AreTheMatchesThatEachmatchVisits)
{
    auto ds1 = ds1t::create();
    ds1->xsize = 200;
    ds1->ysize = 99;
    ds1->floormaps = 2;
    ds1->sizemaps();
    std::uint32_t random = 7;
    for (int L = 1; L <= 3; ++L)
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 201; ++x) {
                random = random * 1664525u + 1013904223u;
                ds1->setcell(L, x, y, cellt{{std::uint8_t(random >> 24 & (L == 2 ? 1 : 255)), 3, 0, 0}});
            }
    for (const cellscope& scope : {every, cellscope::wholemap(2), cellscope::within(3, {5, 7, 150, 60})})
        for (const char* text : {"7,*,*,*", "0,3,*,*", "*,3,0,0", "0-200,*,*,*"}) {
            const cellpattern pattern = readpattern(text);
            std::vector<cellplace> visited;
            eachmatch(*ds1, pattern, scope, [&](const cellplace& p, const cellt&) { visited.push_back(p); });
            EXPECT_EQ(matchplaces(*ds1, pattern, scope), visited) << text;
        }
}

// The count over cells in a row tests each cell's bytes as words at once;
// it counts what the pattern's own test matches, for every value of a byte
// against ranges at the edges (a byte at 0, at 127 and 128, at 255, every
// byte, one value), whatever byte the others hold.
TEST(CountCells, CountsCellsInARowAsThePatternMatchesThem)
{
    std::vector<cellt> cells;
    for (int v = 0; v < 256; ++v)
        for (const std::uint8_t other : {0, 1, 127, 128, 200, 255})
            for (int k = 0; k < 4; ++k) {
                cellt c{{other, std::uint8_t(other ^ 0x55), std::uint8_t(255 - other), other}};
                c.props[k] = std::uint8_t(v);
                cells.push_back(c);
            }
    const byterange ranges[] = {{0, 255}, {0, 0},     {255, 255}, {0, 127},   {127, 128}, {128, 255},
                                {1, 254}, {100, 100}, {0, 1},     {254, 255}, {128, 128}, {127, 127}};
    for (int k = 0; k < 4; ++k)
        for (const byterange& r : ranges)
            for (const byterange& others : {byterange{0, 255}, byterange{0, 128}, byterange{127, 255}}) {
                cellpattern p;
                p.props.fill(others);
                p.props[std::size_t(k)] = r;
                std::size_t expected = 0;
                for (const cellt& c : cells)
                    expected += p.matches(c);
                // from every start, so that the vector loops' ends are met too
                for (std::size_t from : {0, 1, 3, 7}) {
                    std::size_t inpart = 0;
                    for (std::size_t i = from; i < cells.size(); ++i)
                        inpart += p.matches(cells[i]);
                    EXPECT_EQ(countcells(cells.data() + from, cells.size() - from, p), inpart)
                        << "byte " << k << " in " << int(r.lo) << "-" << int(r.hi);
                }
                EXPECT_EQ(countcells(cells.data(), cells.size(), p), expected);
                // and each cell's own answer, as matchcells gives it
                std::vector<char> matched(cells.size());
                matchcells(cells.data(), cells.size(), p, reinterpret_cast<bool*>(matched.data()));
                for (std::size_t i = 0; i < cells.size(); ++i)
                    ASSERT_EQ(matched[i] != 0, p.matches(cells[i])) << i;
            }
}

// One replace and the document it should leave. In after, the letters '.', 'A', 'B' and 'C' mean a
// cell left as it was; only 'R' and 'S' mark changed cells.
struct replacecase {
    const char* name;
    const char* pattern;
    const char* with;
    cellscope scope;
    const char* after[3][3];  // the maps afterwards: '.', 'A', 'B', 'C', or 'R' for R below
    cellt R;
    // Counts cells whose bytes differ afterwards, not matches: setting byte 3 to 5 matches six
    // cells but changes only the two B, since A has 5 there already.
    std::size_t changed;
    cellplace shows;  // the step's map and cell
};

// A and B after the replacement *,*,9,*, which sets the third byte and keeps the other three.
const cellt A9{{152, 0, 9, 0}}, B9{{152, 1, 9, 255}};

// In the ranges case 0-7 in every byte takes in '.' and C but not A or B, whose first byte is 152:
// 45 - 6 = 39 cells, which become 0 0 0 9 and, for C, 7 7 7 9. The rectangle case covers 3 x 2 = 6
// cells, among them one A and the C.
const replacecase replaces[] = {
    // clang-format off
    {"every map, keeping three bytes", "152,*,*,*", "*,*,9,*", every,
     {{"..R..", ".....", "S...R"}, {".....", ".R...", "...C."}, {"R....", ".....", "....S"}}, A9, 6, {1, 2, 0}},
    {"a match left as it was is not counted", "152,*,*,*", "*,*,5,*", every,
     {{"..A..", ".....", "R...A"}, {".....", ".A...", "...C."}, {"A....", ".....", "....R"}},
     cellt{{152, 1, 5, 255}}, 2, {1, 0, 2}},
    {"one map", "152,*,*,*", "1,2,3,4", cellscope::wholemap(3),
     {{"..A..", ".....", "B...A"}, {".....", ".A...", "...C."}, {"R....", ".....", "....R"}},
     cellt{{1, 2, 3, 4}}, 2, {3, 0, 0}},
    {"a rectangle", "*,*,*,*", "0,0,0,1", cellscope::within(2, {1, 1, 3, 2}),
     {{"..A..", ".....", "B...A"}, {".....", ".RRR.", ".RRR."}, {"A....", ".....", "....B"}},
     cellt{{0, 0, 0, 1}}, 6, {2, 1, 1}},
    {"ranges", "0-7,0-7,0-7,0-7", "*,*,*,9", every,
     {{"RRARR", "RRRRR", "BRRRA"}, {"RRRRR", "RARRR", "RRRSR"}, {"ARRRR", "RRRRR", "RRRRB"}},
     cellt{{0, 0, 0, 9}}, 39, {1, 0, 0}},
    {"no match", "9,*,*,*", "1,1,1,1", every,
     {{"..A..", ".....", "B...A"}, {".....", ".A...", "...C."}, {"A....", ".....", "....B"}}, {}, 0, {1, 0, 0}},
    {"every match already so", "152,0,*,*", "152,0,*,*", every,
     {{"..A..", ".....", "B...A"}, {".....", ".A...", "...C."}, {"A....", ".....", "....B"}}, {}, 0, {1, 0, 0}},
};
// clang-format on

void PrintTo(const replacecase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplaceCells : public testing::TestWithParam<replacecase> {};

TEST_P(ReplaceCells, ReplacesEveryMatchAsOneStepUndoneAndRedoneExactly)
{
    const replacecase& c = GetParam();
    const auto original = document();
    auto ds1 = document();
    editstep step = replacestep(*ds1, readpattern(c.pattern), readreplacement(c.with), c.scope);

    // the cells, against the pictures ('S' is what the replacement makes of B
    // in the first case, and of C in the ranges case)
    auto expected = document();
    for (int L = 1; L <= 3; ++L)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const char what = c.after[L - 1][y][x];
                if (what == 'R')
                    expected->setcell(L, x, y, c.R);
                else if (what == 'S')
                    expected->setcell(L, x, y, c.R.props[3] == 9 ? cellt{{7, 7, 7, 9}} : B9);
            }
    EXPECT_TRUE(samecells(*ds1, *expected));
    // the same without a step for the history: the same cells, as many changed
    auto plain = document();
    EXPECT_EQ(replacecells(*plain, readpattern(c.pattern), readreplacement(c.with), c.scope), c.changed);
    EXPECT_TRUE(samecells(*plain, *expected));

    // one step: each changed cell once, in reading order, on its own map
    EXPECT_EQ(step.changes.size(), c.changed);
    EXPECT_EQ(step.map, c.shows.map);
    EXPECT_EQ(step.col, c.shows.col);
    EXPECT_EQ(step.row, c.shows.row);
    for (std::size_t i = 0; i < step.changes.size(); ++i) {
        const editstep::change& ch = step.changes[i];
        EXPECT_EQ(std::memcmp(ch.before.props, original->cell(ch.map, ch.col, ch.row).props, 4), 0);
        EXPECT_EQ(std::memcmp(ch.after.props, expected->cell(ch.map, ch.col, ch.row).props, 4), 0);
        EXPECT_NE(std::memcmp(ch.before.props, ch.after.props, 4), 0);
        if (i > 0) {
            const editstep::change& last = step.changes[i - 1];
            EXPECT_LT(std::tuple(last.map, last.row, last.col), std::tuple(ch.map, ch.row, ch.col));
        }
    }

    // undone to the bytes before, redone to the bytes after
    edithistory history;
    history.record(std::move(step));
    const editstep* undone = history.undo(*ds1);
    EXPECT_TRUE(samecells(*ds1, *original));
    if (c.changed == 0) {
        EXPECT_EQ(undone, nullptr);
        return;
    }
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->map, c.shows.map);
    ASSERT_NE(history.redo(*ds1), nullptr);
    EXPECT_TRUE(samecells(*ds1, *expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceCells, testing::ValuesIn(replaces), casename());

// A replace in a rectangle selects the rectangle again, as far as it lies
// inside the map; elsewhere the cell of the first change.
TEST(ReplaceCells, SelectsItsRectangleOrItsFirstChange)
{
    auto ds1 = document();
    const cellpattern any = readpattern("*,*,*,*");
    const cellreplacement one = readreplacement("1,*,*,*");
    // The replaces run one after another on the same document but each on a map of its own, so
    // none sees the cells of an earlier one.
    const editstep inarea = replacestep(*ds1, any, one, cellscope::within(2, {1, 1, 3, 2}));
    EXPECT_EQ(inarea.selection, (cellrect{1, 1, 3, 2}));
    const editstep clipped = replacestep(*ds1, any, one, cellscope::within(3, {2, 1, 9, 9}));
    // The corner 9,9 is pulled in to 4,2, the last cell. The pattern takes every cell, so the
    // first change is the rectangle's own corner 2,1.
    EXPECT_EQ(clipped.selection, (cellrect{2, 1, 4, 2}));
    EXPECT_EQ(clipped.map, 3);
    EXPECT_EQ(clipped.col, 2);
    EXPECT_EQ(clipped.row, 1);
    const editstep inmap =
        replacestep(*ds1, readpattern("152,*,*,*"), readreplacement("*,*,*,1"), cellscope::wholemap(1));
    // With a whole map as scope the selection is the single cell of the first change, the A at
    // 2,0, though the replace also reaches row 2.
    EXPECT_EQ(inmap.selection, (cellrect{2, 0, 2, 0}));
}

TEST(Census, CountsEachDistinctCellOrByteMostFrequentFirst)
{
    const auto ds1 = document();
    // prop 0 counts whole cells by cellvalue, and 1 to 4 one byte of each cell. An entry is
    // written as count x value.
    const auto entries = [&](int map, int prop) {
        std::string out;
        for (const censusentry& e : census(*ds1, map, prop))
            out += std::to_string(e.count) + "x" + std::to_string(e.value) + " ";
        return out;
    };
    // map 1: 12 zeros, A twice, B once
    EXPECT_EQ(entries(1, 0), "12x0 2x" + std::to_string(cellvalue(A)) + " 1x" + std::to_string(cellvalue(B)) + " ");
    // map 3: A and B once each, the smaller value first
    EXPECT_EQ(entries(3, 0), "13x0 1x" + std::to_string(cellvalue(A)) + " 1x" + std::to_string(cellvalue(B)) + " ");
    // A and B have the same first byte, so the two entries seen for whole cells join into one of 2
    // + 1 = 3.
    EXPECT_EQ(entries(1, 1), "12x0 3x152 ");
    EXPECT_EQ(entries(1, 2), "14x0 1x1 ");
    EXPECT_EQ(entries(2, 4), "14x0 1x7 ");
    EXPECT_EQ(entries(1, 4), "14x0 1x255 ");
    // A map that the document lacks gives an empty census.
    EXPECT_EQ(entries(4, 0), "");
    // The first byte is the highest: 152 1 0 255 is 98 01 00 FF in hex. The order of equal counts
    // depends on this value.
    EXPECT_EQ(cellvalue(B), 0x980100FFu);
}

}  // namespace
