// The area edits on a document, each undone and redone through the history:
// the cells they change, where they clip, and the step they leave.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "casename.h"
#include "edits/edithistory.h"
#include "edits/editops.h"

namespace {

// Two maps of 5 x 4 cells; every cell tells its place: map, column, row.
std::unique_ptr<ds1t> document()
{
    auto ds1 = ds1t::create();
    ds1->xsize = 4;
    ds1->ysize = 3;
    ds1->floormaps = 1;
    ds1->sizemaps();
    for (int L = 1; L <= 2; ++L)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                ds1->setcell(L, x, y, cellt{{std::uint8_t(L), std::uint8_t(x), std::uint8_t(y), 0x40}});
    return ds1;
}

const cellt fillvalue{{0xF1, 0xF2, 0xF3, 0xF4}};

// The block's cell at (x, y) tells its place in the block.
cellblock block(int width, int height)
{
    cellblock b{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.cells.push_back(cellt{{0xB0, std::uint8_t(x), std::uint8_t(y), 0x0B}});
    return b;
}

bool same(const cellt& a, const cellt& b)
{
    return std::memcmp(a.props, b.props, 4) == 0;
}

bool samecells(const ds1t& a, const ds1t& b)
{
    return a.mapbytecount() == b.mapbytecount() && std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}

std::string shown(const cellrect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + ":" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

struct editcase {
    const char* name;
    // the edit on map 1: fill, clear, paste (a block of blockwidth x
    // blockheight at col, row), or pasteonto (that block, with area selected
    // and col, row current)
    enum { fill, clear, paste, pasteonto } op;
    cellrect area;
    int col, row, blockwidth, blockheight;
    // map 1 afterwards: '.' unchanged, 'F' the fill value, 'Z' 0 0 0 0, 'B'
    // the block's cell for that place
    const char* after[4];
    int targetcol, targetrow;
    cellrect selection;
};

const editcase cases[] = {
    // fills
    // clang-format off
    {"fill one cell", editcase::fill, {2, 1, 2, 1}, 0, 0, 0, 0,
     {".....", "..F..", ".....", "....."}, 2, 1, {2, 1, 2, 1}},
    {"fill an area", editcase::fill, {1, 1, 3, 2}, 0, 0, 0, 0,
     {".....", ".FFF.", ".FFF.", "....."}, 1, 1, {1, 1, 3, 2}},
    {"fill the whole map", editcase::fill, {0, 0, 4, 3}, 0, 0, 0, 0,
     {"FFFFF", "FFFFF", "FFFFF", "FFFFF"}, 0, 0, {0, 0, 4, 3}},
    {"fill clipped at the left edge", editcase::fill, {-3, 1, 1, 2}, 0, 0, 0, 0,
     {".....", "FF...", "FF...", "....."}, 0, 1, {0, 1, 1, 2}},
    {"fill clipped at the top edge", editcase::fill, {2, -5, 3, 0}, 0, 0, 0, 0,
     {"..FF.", ".....", ".....", "....."}, 2, 0, {2, 0, 3, 0}},
    {"fill clipped at the right edge", editcase::fill, {3, 2, 9, 2}, 0, 0, 0, 0,
     {".....", ".....", "...FF", "....."}, 3, 2, {3, 2, 4, 2}},
    {"fill clipped at the bottom edge", editcase::fill, {0, 3, 0, 300}, 0, 0, 0, 0,
     {".....", ".....", ".....", "F...."}, 0, 3, {0, 3, 0, 3}},
    {"fill clipped at every edge", editcase::fill, {-1, -1, 5, 4}, 0, 0, 0, 0,
     {"FFFFF", "FFFFF", "FFFFF", "FFFFF"}, 0, 0, {0, 0, 4, 3}},
    {"fill wholly outside changes nothing", editcase::fill, {5, 0, 7, 3}, 0, 0, 0, 0,
     {".....", ".....", ".....", "....."}, 5, 0, {5, 0, 7, 3}},
    // clears
    {"clear one cell", editcase::clear, {4, 3, 4, 3}, 0, 0, 0, 0,
     {".....", ".....", ".....", "....Z"}, 4, 3, {4, 3, 4, 3}},
    {"clear an area clipped at the corner", editcase::clear, {3, 2, 6, 6}, 0, 0, 0, 0,
     {".....", ".....", "...ZZ", "...ZZ"}, 3, 2, {3, 2, 4, 3}},
    // pastes
    {"paste one cell", editcase::paste, {}, 1, 2, 1, 1,
     {".....", ".....", ".B...", "....."}, 1, 2, {1, 2, 1, 2}},
    {"paste an area", editcase::paste, {}, 1, 1, 3, 2,
     {".....", ".BBB.", ".BBB.", "....."}, 1, 1, {1, 1, 3, 2}},
    {"paste clipped at the right edge", editcase::paste, {}, 3, 0, 4, 2,
     {"...BB", "...BB", ".....", "....."}, 3, 0, {3, 0, 4, 1}},
    {"paste clipped at the bottom edge", editcase::paste, {}, 0, 2, 2, 5,
     {".....", ".....", "BB...", "BB..."}, 0, 2, {0, 2, 1, 3}},
    {"paste clipped at the left and top edges", editcase::paste, {}, -2, -1, 3, 3,
     {"B....", "B....", ".....", "....."}, -2, -1, {0, 0, 0, 1}},
    {"paste at the last cell", editcase::paste, {}, 4, 3, 3, 3,
     {".....", ".....", ".....", "....B"}, 4, 3, {4, 3, 4, 3}},
    {"paste larger than the map", editcase::paste, {}, 0, 0, 256, 256,
     {"BBBBB", "BBBBB", "BBBBB", "BBBBB"}, 0, 0, {0, 0, 4, 3}},
    {"paste wholly outside changes nothing", editcase::paste, {}, 5, 4, 2, 2,
     {".....", ".....", ".....", "....."}, 5, 4, {5, 4, 5, 4}},
    // the clipboard's paste onto a selection
    {"one cell onto a selected area fills it", editcase::pasteonto, {1, 0, 2, 3}, 1, 0, 1, 1,
     {".FF..", ".FF..", ".FF..", ".FF.."}, 1, 0, {1, 0, 2, 3}},
    {"one cell onto one selected cell pastes it", editcase::pasteonto, {3, 3, 3, 3}, 3, 3, 1, 1,
     {".....", ".....", ".....", "...B."}, 3, 3, {3, 3, 3, 3}},
    {"an area goes onto the current cell, whatever is selected", editcase::pasteonto, {0, 0, 4, 3}, 2, 2, 2, 1,
     {".....", ".....", "..BB.", "....."}, 2, 2, {0, 0, 4, 3}},
};
// clang-format on

void PrintTo(const editcase& c, std::ostream* os)
{
    *os << c.name;
}

class AreaEdit : public testing::TestWithParam<editcase> {};

TEST_P(AreaEdit, ChangesTheCellsItCoversAndUndoesExactly)
{
    const editcase& c = GetParam();
    const auto original = document();
    auto ds1 = document();
    const cellblock b = block(c.blockwidth, c.blockheight);
    // a pasteonto that fills gives the fill value: the block's one cell
    const cellblock one{1, 1, {fillvalue}};
    const bool fills = c.op == editcase::pasteonto && c.blockwidth == 1 && c.blockheight == 1 &&
                       (c.area.width() > 1 || c.area.height() > 1);
    editstep step;
    switch (c.op) {
    // clang-format off
    case editcase::fill: step = fillstep(*ds1, 1, c.area, fillvalue); break;
    case editcase::clear: step = clearstep(*ds1, 1, c.area); break;
    case editcase::paste: step = pastestep(*ds1, 1, c.col, c.row, b); break;
    case editcase::pasteonto: step = pasteonto(*ds1, 1, c.area, c.col, c.row, fills ? one : b); break;
        // clang-format on
    }

    // the cells, against the picture
    auto edited = document();
    std::size_t changed = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char what = c.after[y][x];
            if (what == '.')
                continue;
            ++changed;
            edited->setcell(1, x, y, what == 'F' ? fillvalue : what == 'Z' ? cellt{} : b.at(x - c.col, y - c.row));
        }
    EXPECT_TRUE(samecells(*ds1, *edited));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_TRUE(same(ds1->cell(1, x, y), edited->cell(1, x, y))) << x << "," << y;

    // the step: its cells with their bytes before and after, once each
    EXPECT_EQ(step.map, 1);
    EXPECT_EQ(step.col, c.targetcol);
    EXPECT_EQ(step.row, c.targetrow);
    EXPECT_EQ(shown(step.selection), shown(c.selection));
    ASSERT_EQ(step.changes.size(), changed);
    for (const editstep::change& ch : step.changes) {
        EXPECT_NE(c.after[ch.row][ch.col], '.') << ch.col << "," << ch.row;
        EXPECT_TRUE(same(ch.before, original->cell(1, ch.col, ch.row)));
        EXPECT_TRUE(same(ch.after, edited->cell(1, ch.col, ch.row)));
    }

    // undone: every byte as before, the target cell and selection given back;
    // redone: the edit again
    edithistory history;
    history.record(std::move(step));
    const editstep* undone = history.undo(*ds1);
    if (changed == 0) {
        EXPECT_EQ(undone, nullptr);
        EXPECT_TRUE(samecells(*ds1, *original));
        return;
    }
    ASSERT_NE(undone, nullptr);
    EXPECT_TRUE(samecells(*ds1, *original));
    EXPECT_EQ(undone->col, c.targetcol);
    EXPECT_EQ(undone->row, c.targetrow);
    EXPECT_EQ(shown(undone->selection), shown(c.selection));
    const editstep* redone = history.redo(*ds1);
    ASSERT_NE(redone, nullptr);
    EXPECT_TRUE(samecells(*ds1, *edited));
    EXPECT_EQ(shown(redone->selection), shown(c.selection));
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaEdit, testing::ValuesIn(cases), casename());

// Only the cells whose bytes change are in the step: a fill with what an
// area already holds is no step at all, and a paste over partly equal cells
// keeps the others.
TEST(AreaEdit, KeepsOnlyTheCellsThatChange)
{
    auto ds1 = document();
    const cellt here = ds1->cell(1, 2, 2);
    EXPECT_TRUE(fillstep(*ds1, 1, {2, 2, 2, 2}, here).changes.empty());
    cellblock b = copyout(*ds1, 1, {0, 0, 2, 0});
    b.cells[1] = fillvalue;
    const editstep step = pastestep(*ds1, 1, 0, 0, b);
    ASSERT_EQ(step.changes.size(), 1u);
    EXPECT_EQ(step.changes[0].col, 1);
    EXPECT_EQ(step.changes[0].row, 0);
}

// An edit on map 2 leaves map 1 alone, and a map the document lacks takes
// no write.
TEST(AreaEdit, WorksOnItsOwnMap)
{
    auto ds1 = document();
    const auto original = document();
    const editstep step = fillstep(*ds1, 2, {0, 0, 4, 3}, fillvalue);
    EXPECT_EQ(step.map, 2);
    EXPECT_EQ(step.changes.size(), 20u);
    for (int x = 0; x < 5; ++x)
        EXPECT_TRUE(same(ds1->cell(1, x, 0), original->cell(1, x, 0)));
    EXPECT_TRUE(same(ds1->cell(2, 4, 3), fillvalue));
    EXPECT_TRUE(pastestep(*ds1, 3, 0, 0, block(2, 2)).changes.empty());
    EXPECT_TRUE(clearstep(*ds1, 0, {0, 0, 4, 3}).changes.empty());
}

// Edits undone in turn give the bytes back in the reverse order, even where
// they overlap.
TEST(AreaEdit, OverlappingEditsUndoneInTurn)
{
    auto ds1 = document();
    const auto original = document();
    edithistory history;
    history.record(fillstep(*ds1, 1, {0, 0, 3, 2}, fillvalue));
    const auto afterfill = std::make_unique<ds1t>(*ds1);
    history.record(pastestep(*ds1, 1, 2, 1, block(3, 3)));
    history.record(clearstep(*ds1, 1, {1, 1, 4, 1}));
    EXPECT_EQ(history.undoable(), 3u);
    ASSERT_NE(history.undo(*ds1), nullptr);
    const editstep* paste = history.undo(*ds1);
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(shown(paste->selection), "2,1:4,3");
    EXPECT_TRUE(samecells(*ds1, *afterfill));
    ASSERT_NE(history.undo(*ds1), nullptr);
    EXPECT_TRUE(samecells(*ds1, *original));
}

struct copycase {
    const char* name;
    cellrect area;
    cellrect inside;  // the cells the block holds; empty when right < left
};

const copycase copies[] = {
    {"one cell", {3, 2, 3, 2}, {3, 2, 3, 2}},
    {"an area", {1, 0, 3, 2}, {1, 0, 3, 2}},
    {"the whole map", {0, 0, 4, 3}, {0, 0, 4, 3}},
    {"clipped at the left and top", {-4, -1, 1, 1}, {0, 0, 1, 1}},
    {"clipped at the right and bottom", {3, 2, 255, 255}, {3, 2, 4, 3}},
    {"clipped at every edge", {-1, -1, 5, 4}, {0, 0, 4, 3}},
    {"wholly outside", {5, 0, 6, 1}, {0, 0, -1, -1}},
};

TEST(CopyOut, GivesTheCellsOfTheClippedArea)
{
    const auto ds1 = document();
    for (const copycase& c : copies) {
        const cellblock b = copyout(*ds1, 2, c.area);
        const bool none = c.inside.right < c.inside.left;
        EXPECT_EQ(b.width, none ? 0 : c.inside.width()) << c.name;
        EXPECT_EQ(b.height, none ? 0 : c.inside.height()) << c.name;
        ASSERT_EQ(b.cells.size(), std::size_t(b.width * b.height)) << c.name;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                EXPECT_TRUE(same(b.at(x, y), ds1->cell(2, c.inside.left + x, c.inside.top + y)))
                    << c.name << ": " << x << "," << y;
    }
}

}  // namespace
