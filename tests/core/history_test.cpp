// Undo and redo without a window: sequences of edits, undos, redos and loads
// on a document, against the document that the edits still done give.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "casename.h"
#include "ds1builder.h"
#include "edits/dragedit.h"
#include "edits/edithistory.h"
#include "edits/editops.h"
#include "edits/mapsstep.h"
#include "edits/namesstep.h"
#include "edits/resizestep.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "tempdir.h"

namespace {

// Three maps of 5 x 4 cells, no two cells alike; "B" differs from "A" in
// every cell.
ds1builder file(char which)
{
    ds1builder b;
    b.xsize = 4;
    b.ysize = 3;
    b.objmaps = 1;
    const int seed = which == 'A' ? 1 : 101;
    b.prop = [seed](int L, int x, int y, int k) { return std::uint8_t(seed + L * 20 + y * 5 + x + k * 60); };
    return b;
}

std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) {
        part.erase(0, part.find_first_not_of(' '));
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// "copy 2 1,1>3,2" or "move 2 1,1>3,2": the drag on map 2 from 1,1 to 3,2.
struct drag {
    bool move;
    int map, fromcol, fromrow, tocol, torow;
};

drag parsedrag(const std::string& text)
{
    drag d{};
    char kind[5] = {};
    if (std::sscanf(text.c_str(), "%4s %d %d,%d>%d,%d", kind, &d.map, &d.fromcol, &d.fromrow, &d.tocol, &d.torow) != 6)
        throw std::invalid_argument("not a drag: " + text);
    d.move = std::string(kind) == "move";
    return d;
}

// A window's document and history, driven as the window drives them:
//   copy|move <map> <c,r>><c,r>   a drag (move: with "move?" checked)
//   undo, redo                    the keys
//   load                          a successful load of file B
//   failed load                   a load of a missing file
// The last undo or redo's step is kept as "<map> <c,r>", or "none".
struct editor {
    tempdir dir;
    std::unique_ptr<ds1t> ds1;
    edithistory history;
    std::string last = "none";

    editor()
    {
        writefile(dir / "A.ds1", file('A').build());
        writefile(dir / "B.ds1", file('B').build());
        ds1 = readds1(dir / "A.ds1");
    }

    void note(const editstep* step)
    {
        last = step ? std::to_string(step->map) + " " + std::to_string(step->col) + "," + std::to_string(step->row)
                    : "none";
    }

    void play(const std::string& script)
    {
        for (const std::string& op : split(script, ';')) {
            if (op == "undo")
                note(history.undo(*ds1));
            else if (op == "redo")
                note(history.redo(*ds1));
            else if (op == "load" || op == "failed load") {
                try {
                    ds1 = readds1(dir / (op == "load" ? "B.ds1" : "missing.ds1"));
                    history.clear();
                } catch (const ds1error&) {
                }
            } else {
                const drag d = parsedrag(op);
                history.record(dragstep(*ds1, d.map, std::uint8_t(d.fromcol), std::uint8_t(d.fromrow),
                                        std::uint8_t(d.tocol), std::uint8_t(d.torow), d.move));
            }
        }
    }
};

// File A or B as loaded, with the drags of edits made by dragcell alone.
std::unique_ptr<ds1t> expected(const editor& e, char base, const std::string& edits)
{
    auto ds1 = readds1(e.dir / (base == 'A' ? "A.ds1" : "B.ds1"));
    for (const std::string& op : split(edits, ';')) {
        const drag d = parsedrag(op);
        dragcell(*ds1, d.map, std::uint8_t(d.fromcol), std::uint8_t(d.fromrow), std::uint8_t(d.tocol),
                 std::uint8_t(d.torow), d.move);
    }
    return ds1;
}

struct historycase {
    const char* name;
    const char* script;
    char base;          // the file whose cells...
    const char* edits;  // ...with these drags the document must hold
    const char* last;   // the step of the last undo or redo
    std::size_t undoable, redoable;
};

const historycase cases[] = {
    {"copy undone", "copy 1 1,1>3,2; undo", 'A', "", "1 3,2", 0, 1},
    {"copy undone and redone", "copy 1 1,1>3,2; undo; redo", 'A', "copy 1 1,1>3,2", "1 3,2", 1, 0},
    {"move undone: both cells back", "move 2 1,1>3,2; undo", 'A', "", "2 3,2", 0, 1},
    {"move redone", "move 2 1,1>3,2; undo; redo", 'A', "move 2 1,1>3,2", "2 3,2", 1, 0},
    {"cleared cell undone", "move 1 2,2>2,2; undo", 'A', "", "1 2,2", 0, 1},
    {"cleared cell redone", "move 1 2,2>2,2; undo; redo", 'A', "move 1 2,2>2,2", "1 2,2", 1, 0},
    {"a click that changes nothing is no step", "copy 1 2,2>2,2; undo", 'A', "", "none", 0, 0},
    {"edits on two maps, the last undone", "copy 1 1,1>3,2; move 3 0,0>4,3; undo", 'A', "copy 1 1,1>3,2", "3 4,3", 1,
     1},
    {"edits on two maps, both undone", "copy 1 1,1>3,2; move 3 0,0>4,3; undo; undo", 'A', "", "1 3,2", 0, 2},
    {"edits on two maps, undone and redone", "copy 1 1,1>3,2; move 3 0,0>4,3; undo; undo; redo", 'A', "copy 1 1,1>3,2",
     "1 3,2", 1, 1},
    {"edits on one cell undone in turn", "move 1 1,1>3,2; copy 1 3,2>1,1; move 1 0,0>3,2; undo; undo", 'A',
     "move 1 1,1>3,2", "1 1,1", 1, 2},
    {"every step undone, then all redone",
     "move 1 1,1>3,2; copy 1 3,2>1,1; move 1 0,0>3,2; undo; undo; undo; redo; redo; redo", 'A',
     "move 1 1,1>3,2; copy 1 3,2>1,1; move 1 0,0>3,2", "1 3,2", 3, 0},
    {"undo with nothing done", "copy 1 1,1>3,2; undo; undo", 'A', "", "none", 0, 1},
    {"redo with nothing undone", "copy 1 1,1>3,2; redo", 'A', "copy 1 1,1>3,2", "none", 1, 0},
    {"a new edit drops the redo steps", "copy 1 1,1>3,2; copy 1 0,0>4,0; undo; undo; move 2 4,3>0,0; redo", 'A',
     "move 2 4,3>0,0", "none", 1, 0},
    {"a load clears the history", "copy 1 1,1>3,2; undo; copy 2 0,0>1,0; load; undo; redo", 'B', "", "none", 0, 0},
    {"edits after a load undone", "copy 1 1,1>3,2; load; move 1 4,3>0,0; undo", 'B', "", "1 0,0", 0, 1},
    {"a failed load keeps the history", "copy 1 1,1>3,2; copy 2 0,0>1,0; undo; failed load; undo; redo", 'A',
     "copy 1 1,1>3,2", "1 3,2", 1, 1},
};

class History : public testing::TestWithParam<historycase> {};

TEST_P(History, LeavesTheCellsOfTheEditsStillDone)
{
    const historycase& c = GetParam();
    editor e;
    e.play(c.script);
    const auto want = expected(e, c.base, c.edits);
    ASSERT_EQ(e.ds1->mapbytecount(), want->mapbytecount());
    for (int L = 1; L <= want->maplayers(); ++L)
        for (int y = 0; y < want->rows(); ++y)
            for (int x = 0; x < want->columns(); ++x)
                EXPECT_EQ(std::memcmp(e.ds1->cell(L, x, y).props, want->cell(L, x, y).props, 4), 0)
                    << "map " << L << " cell " << x << "," << y;
    EXPECT_EQ(e.last, c.last);
    EXPECT_EQ(e.history.undoable(), c.undoable);
    EXPECT_EQ(e.history.redoable(), c.redoable);
}

INSTANTIATE_TEST_SUITE_P(Sequences, History, testing::ValuesIn(cases), casename());

// A step holds exactly the cells that the drag changed, with their bytes
// before and after.
TEST(DragStep, HoldsTheChangedCells)
{
    editor e;
    const cellt from = e.ds1->cell(2, 1, 1), to = e.ds1->cell(2, 3, 2);

    const editstep copy = dragstep(*e.ds1, 2, 1, 1, 3, 2, false);
    EXPECT_EQ(copy.map, 2);
    EXPECT_EQ(copy.col, 3);
    EXPECT_EQ(copy.row, 2);
    ASSERT_EQ(copy.changes.size(), 1u);
    EXPECT_EQ(copy.changes[0].col, 3);
    EXPECT_EQ(copy.changes[0].row, 2);
    EXPECT_EQ(std::memcmp(copy.changes[0].before.props, to.props, 4), 0);
    EXPECT_EQ(std::memcmp(copy.changes[0].after.props, from.props, 4), 0);

    // the same drag again changes nothing; with move it clears the source
    EXPECT_TRUE(dragstep(*e.ds1, 2, 1, 1, 3, 2, false).changes.empty());
    const editstep move = dragstep(*e.ds1, 2, 1, 1, 3, 2, true);
    ASSERT_EQ(move.changes.size(), 1u);
    EXPECT_EQ(move.changes[0].col, 1);
    EXPECT_EQ(move.changes[0].row, 1);
    EXPECT_EQ(std::memcmp(move.changes[0].after.props, cellt{}.props, 4), 0);
}

// One step may change cells of several maps: undo and redo put back every
// one of them, each on its own map.
TEST(History, AStepOnSeveralMaps)
{
    editor e;
    const std::unique_ptr<ds1t> start = std::make_unique<ds1t>(*e.ds1);
    editstep step;
    step.map = 3;
    for (int map : {1, 3, 2}) {
        const cellt before = e.ds1->cell(map, 2, 1), after{{std::uint8_t(map), 0, 0, 7}};
        e.ds1->setcell(map, 2, 1, after);
        step.changes.push_back({map, 2, 1, before, after});
    }
    const std::unique_ptr<ds1t> edited = std::make_unique<ds1t>(*e.ds1);
    e.history.record(std::move(step));

    ASSERT_NE(e.history.undo(*e.ds1), nullptr);
    for (int map = 1; map <= 3; ++map)
        EXPECT_EQ(std::memcmp(e.ds1->cell(map, 2, 1).props, start->cell(map, 2, 1).props, 4), 0) << map;
    ASSERT_NE(e.history.redo(*e.ds1), nullptr);
    EXPECT_EQ(std::memcmp(e.ds1->mapbytes(), edited->mapbytes(), edited->mapbytecount()), 0);
}

// --- the history's budget of bytes

// The file the document saves as.
bytes saved(const ds1t& ds1)
{
    tempdir dir;
    writeds1(ds1, dir / "saved.ds1");
    return readfile(dir / "saved.ds1");
}

// Five maps of 64 x 64 cells, read.
std::unique_ptr<ds1t> fivemaps()
{
    ds1builder b;
    b.xsize = b.ysize = 63;
    b.objmaps = 2;
    b.names = {"floor", "wall"};
    tempdir dir;
    writefile(dir / "m.ds1", b.build());
    return readds1(dir / "m.ds1");
}

cellrect wholemap(const ds1t& ds1)
{
    return {0, 0, ds1.columns() - 1, ds1.rows() - 1};
}

// A step counts what it holds: the changes of its cells, the cells of the
// maps it removed, the cells it left outside a smaller size.
TEST(HistoryBudget, AStepCountsWhatItHolds)
{
    auto ds1 = fivemaps();
    const std::size_t cells = 64 * 64;
    const editstep fill = fillstep(*ds1, 2, wholemap(*ds1), cellt{{1, 2, 3, 4}});
    ASSERT_EQ(fill.changes.size(), cells);
    EXPECT_GE(stepbytes(fill), cells * sizeof(editstep::change));
    EXPECT_LT(stepbytes(fill), 2 * cells * sizeof(editstep::change) + 1024);
    // maps 2 and 4 removed: 2 maps of 4 bytes a cell
    const editstep maps = mapsstep(*ds1, 1, 0, {1, 3, 5}, {});
    EXPECT_GE(stepbytes(maps), 2 * cells * 4);
    EXPECT_LT(stepbytes(maps), 2 * cells * 4 + 1024);
    // three maps to 16 x 64: 48 columns of each left out
    const editstep resize = resizestep(*ds1, 16, 64, 0, 0, {});
    EXPECT_GE(stepbytes(resize), 3 * 48 * 64 * 4);
    EXPECT_LT(stepbytes(resize), 2 * 3 * 48 * 64 * 4 + 1024);
}

// Beyond the budget the oldest steps go; those kept undo and redo exactly,
// whole changes too.
TEST(HistoryBudget, TheOldestStepsGoBeyondTheBudget)
{
    auto ds1 = fivemaps();
    std::vector<bytes> states{saved(*ds1)};
    std::vector<editstep> steps;
    steps.push_back(fillstep(*ds1, 1, wholemap(*ds1), cellt{{1, 1, 1, 1}}));
    states.push_back(saved(*ds1));
    steps.push_back(mapsstep(*ds1, 1, 1, {1, 2, 0, 5}, {}));
    states.push_back(saved(*ds1));
    steps.push_back(fillstep(*ds1, 2, cellrect{3, 3, 40, 50}, cellt{{2, 2, 2, 2}}));
    states.push_back(saved(*ds1));
    steps.push_back(resizestep(*ds1, 40, 64, -3, 0, {}));
    states.push_back(saved(*ds1));
    steps.push_back(namesstep(*ds1, {"a", "b", "c"}, {}));
    states.push_back(saved(*ds1));
    steps.push_back(fillstep(*ds1, 4, wholemap(*ds1), cellt{{4, 4, 4, 4}}));
    states.push_back(saved(*ds1));
    // room for the last three
    std::size_t budget = 0;
    for (std::size_t k = 3; k < steps.size(); ++k)
        budget += stepbytes(steps[k]);
    edithistory history(budget);
    for (editstep& step : steps) {
        history.record(std::move(step));
        EXPECT_LE(history.heldbytes(), budget);
    }
    EXPECT_EQ(history.undoable(), 3u);
    EXPECT_EQ(history.heldbytes(), budget);
    for (std::size_t k = states.size() - 1; k > 3; --k) {
        ASSERT_NE(history.undo(*ds1), nullptr);
        EXPECT_TRUE(saved(*ds1) == states[k - 1]) << "undone to state " << k - 1;
    }
    EXPECT_EQ(history.undo(*ds1), nullptr);
    EXPECT_TRUE(saved(*ds1) == states[3]);
    for (std::size_t k = 4; k < states.size(); ++k) {
        ASSERT_NE(history.redo(*ds1), nullptr);
        EXPECT_TRUE(saved(*ds1) == states[k]) << "redone to state " << k;
    }
    EXPECT_EQ(history.heldbytes(), budget);
}

// A step that alone holds more than the budget is kept until the next one,
// and undoes; a step undone and dropped by a new one gives back its bytes.
TEST(HistoryBudget, AStepLargerThanTheBudgetStillUndoes)
{
    auto ds1 = fivemaps();
    const bytes before = saved(*ds1);
    edithistory history(1000);
    history.record(fillstep(*ds1, 3, wholemap(*ds1), cellt{{9, 9, 9, 9}}));
    const bytes filled = saved(*ds1);
    EXPECT_EQ(history.undoable(), 1u);
    EXPECT_GT(history.heldbytes(), 1000u);
    ASSERT_NE(history.undo(*ds1), nullptr);
    EXPECT_TRUE(saved(*ds1) == before);
    ASSERT_NE(history.redo(*ds1), nullptr);
    EXPECT_TRUE(saved(*ds1) == filled);

    history.record(mapsstep(*ds1, 0, 0, {3}, {}));  // the first step goes
    EXPECT_EQ(history.undoable(), 1u);
    ASSERT_NE(history.undo(*ds1), nullptr);
    EXPECT_TRUE(saved(*ds1) == filled);
    EXPECT_EQ(history.undo(*ds1), nullptr);
    // undone, then dropped by a small step
    history.record(dragstep(*ds1, 1, 0, 0, 1, 1, false));
    EXPECT_EQ(history.undoable(), 1u);
    EXPECT_EQ(history.redoable(), 0u);
    EXPECT_LT(history.heldbytes(), 1000u);
}

}  // namespace
