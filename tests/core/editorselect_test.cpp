// The editor state's selections of any shape, without a window: the Select,
// Wand and Same tools' presses with Shift and Ctrl, Space's, Select all,
// none and the inverse, against the cells they must select; the grid's
// rectangle beside a shape; what acts on a shape (Delete, Cut's block with
// holes and its paste, the cell dialog, Fill selection with brush, Find,
// Count, Replace, the painting tools clipped to it) and undo showing it;
// the cells selected flipped and turned and the brush turned; the status
// bar's size of a selection; the maps shown and their strengths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocktext.h"
#include "casename.h"
#include "drawnmap.h"
#include "editorstate.h"
#include "edits/blockturn.h"
#include "layerblend.h"
#include "paint/brushpaint.h"
#include "samecells.h"
#include "statustext.h"

namespace {

// The map of the cases: regions of a, b and c, holes of 0 0 0 0 (.), at the
// edges too.
const std::vector<std::string> rooms = {
    "aab.c",
    "a.bbc",
    "aa.bc",
    "cccb.",
};

// What the editor state selects, as rows of '#' (selected) and '.'.
std::vector<std::string> selected(const editorstate& e)
{
    const ds1t& ds1 = e.document();
    const cellselection cells = e.selection().cells(ds1.columns(), ds1.rows());
    std::vector<std::string> lines;
    for (int y = 0; y < ds1.rows(); ++y) {
        std::string line;
        for (int x = 0; x < ds1.columns(); ++x)
            line += e.selection().several() && cells.contains(x, y) ? '#' : '.';
        lines.push_back(line);
    }
    return lines;
}

// A press of a tool: its key's tool, with Shift and Ctrl or not, from a cell
// to the release's.
struct press {
    toolkind tool;
    cellxy at, to;
    bool shift = false, ctrl = false;
};

void play(editorstate& e, const std::vector<press>& presses)
{
    for (const press& p : presses) {
        e.choosetool(p.tool);
        e.press(toolbutton::left, p.at, p.shift, p.ctrl);
        e.move(p.to);
        e.release(toolbutton::left, p.to, false, false);
    }
}

struct selectcase {
    const char* name;
    std::vector<press> presses;
    std::vector<std::string> expected;
};

class selecting : public testing::TestWithParam<selectcase> {};

// Each tool and mode against the cells it must select; none is a step of
// the history.
TEST_P(selecting, selectsTheCells)
{
    editorstate e;
    e.newdocument(drawn(rooms));
    play(e, GetParam().presses);
    EXPECT_EQ(selected(e), GetParam().expected);
    EXPECT_FALSE(e.canundo());
    EXPECT_TRUE(samecells(e.document(), *drawn(rooms)));
}

// clang-format off
const selectcase selectcases[] = {
    {"selectDragsARectangle", {{toolkind::select, {1, 1}, {3, 2}}},
     {".....", ".###.", ".###.", "....."}},
    {"selectOffTheMapIsClipped", {{toolkind::select, {3, 2}, {9, 9}}},
     {".....", ".....", "...##", "...##"}},
    {"wandTakesTheRegion", {{toolkind::wand, {0, 0}, {0, 0}}},
     {"##...", "#....", "##...", "....."}},
    {"wandOnAHoleTakesTheHole", {{toolkind::wand, {1, 1}, {1, 1}}},
     {".....", ".#...", ".....", "....."}},
    {"sameTakesEveryEqualCell", {{toolkind::same, {0, 3}, {0, 3}}},
     {"....#", "....#", "....#", "###.."}},
    {"shiftAdds", {{toolkind::wand, {0, 0}, {0, 0}}, {toolkind::same, {4, 0}, {4, 0}, true}},
     {"##..#", "#...#", "##..#", "###.."}},
    {"ctrlTakesAway", {{toolkind::select, {0, 0}, {4, 3}}, {toolkind::wand, {2, 1}, {2, 1}, false, true}},
     {"##.##", "##..#", "###.#", "###.#"}},
    {"bothKeepWhatIsInBoth", {{toolkind::select, {0, 0}, {2, 3}}, {toolkind::same, {4, 0}, {4, 0}, true, true}},
     {".....", ".....", ".....", "###.."}},
    {"aPlainPressReplaces", {{toolkind::wand, {0, 0}, {0, 0}}, {toolkind::wand, {2, 0}, {2, 0}}},
     {"..#..", "..##.", "...#.", "...#."}},
    {"takingEverythingAwayLeavesNone", {{toolkind::wand, {4, 0}, {4, 0}}, {toolkind::same, {0, 3}, {0, 3}, false, true}},
     {".....", ".....", ".....", "....."}},
    {"aPressOffTheMapSelectsNone", {{toolkind::wand, {0, 0}, {0, 0}}, {toolkind::wand, {7, 1}, {7, 1}}},
     {".....", ".....", ".....", "....."}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(editorstate, selecting, testing::ValuesIn(selectcases), casename());

class selections : public testing::Test {
protected:
    void SetUp() override { e.newdocument(drawn(rooms)); }

    void wand(cellxy at, bool shift = false, bool ctrl = false) { play(e, {{toolkind::wand, at, at, shift, ctrl}}); }

    editorstate e;
};

// The grid's rectangle beside a shape: the current cell moving keeps the
// shape, a rectangle of several cells replaces it, but in the selection
// tools, where Space applies the tool to it; Esc's Select none, Select all
// and Invert selection; the pressed cell current; the lost mouse gives the
// selection of before.
TEST_F(selections, theGridsRectangleBesideAShape)
{
    wand({2, 0});
    EXPECT_EQ(e.selection().current, (cellxy{2, 0}));
    e.select(gridselection::at({4, 3}));
    EXPECT_EQ(selected(e), (std::vector<std::string>{"..#..", "..##.", "...#.", "...#."}));
    e.select({{0, 0}, {0, 0, 1, 0}});  // Shift+Right in a selection tool
    EXPECT_TRUE(e.selection().shape);
    e.applytool(true);  // Shift+Space adds the Wand's region at the current cell
    EXPECT_EQ(selected(e), (std::vector<std::string>{"###..", "#.##.", "##.#.", "...#."}));
    e.choosetool(toolkind::drag);
    e.select({{0, 0}, {0, 0, 1, 0}});
    EXPECT_FALSE(e.selection().shape);
    EXPECT_EQ(selected(e), (std::vector<std::string>{"##...", ".....", ".....", "....."}));

    const shown all = e.selectall();
    EXPECT_EQ(all.selection, (cellrect{0, 0, 4, 3}));
    e.invertselection();
    EXPECT_EQ(selected(e), (std::vector<std::string>{".....", ".....", ".....", "....."}));
    e.select({{0, 0}, {0, 0, 1, 1}});
    const shown inverse = e.invertselection();
    EXPECT_TRUE(inverse.shape);
    EXPECT_EQ(selected(e), (std::vector<std::string>{"..###", "..###", "#####", "#####"}));
    e.selectnone();
    EXPECT_FALSE(e.selection().several());

    wand({0, 0});
    e.choosetool(toolkind::select);
    e.press(toolbutton::left, {3, 0}, true, false);
    e.move({4, 3});
    EXPECT_EQ(selected(e), (std::vector<std::string>{"##.##", "#..##", "##.##", "...##"}));
    e.lost();
    EXPECT_EQ(selected(e), (std::vector<std::string>{"##...", "#....", "##...", "....."}));
    e.release(toolbutton::left, {4, 3}, false, false);
    EXPECT_EQ(selected(e), (std::vector<std::string>{"##...", "#....", "##...", "....."}));
}

// Another tool chosen while a selection tool's press is held takes the
// selection back; a stroke of the new tool is then a step of its own, and
// undone gives the bytes back (a finding of the grid's fuzzer).
TEST_F(selections, aToolChosenDuringASelectionsPress)
{
    e.choosetool(toolkind::select);
    e.press(toolbutton::left, {0, 0}, false, false);
    e.move({2, 1});
    e.choosetool(toolkind::rectangle);
    EXPECT_FALSE(e.selection().several());
    e.press(toolbutton::left, {0, 0}, false, false);
    e.lost();
    EXPECT_TRUE(samecells(e.document(), *drawn(rooms)));
    e.press(toolbutton::left, {1, 1}, false, false);
    e.release(toolbutton::left, {2, 2}, false, false);
    EXPECT_FALSE(samecells(e.document(), *drawn(rooms)));
    while (e.canundo())
        e.undo();
    EXPECT_TRUE(samecells(e.document(), *drawn(rooms)));
    EXPECT_FALSE(e.changed());
}

// Wand then Delete clears exactly the region, one step; undo gives the
// bytes back and shows the selection it was made on, the region's corner
// current; Copy's block has holes, and pasted back gives the map; the cell
// dialog and Fill selection with brush give the shape's cells alone.
TEST_F(selections, theEditsOfAShape)
{
    const auto before = std::make_unique<ds1t>(e.document());
    wand({2, 0});
    const std::string block = e.copytext();
    EXPECT_NE(block.find("........"), std::string::npos);
    e.clear();
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"aa..c", "a...c", "aa..c", "ccc.."}));
    e.selectnone();
    const shown undone = e.undo();
    EXPECT_TRUE(samecells(e.document(), *before));
    ASSERT_TRUE(undone.shape);
    EXPECT_EQ(undone.current, (cellxy{2, 0}));
    EXPECT_EQ(selected(e), (std::vector<std::string>{"..#..", "..##.", "...#.", "...#."}));
    e.redo();
    e.selectnone();
    e.select(gridselection::at({2, 0}));
    e.paste(block);
    EXPECT_TRUE(samecells(e.document(), *before));

    wand({0, 0});
    e.fill(cellt{{'z'}});
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"zzb.c", "z.bbc", "zz.bc", "cccb."}));
    e.brush(cellblock{2, 1, {cellt{{'x'}}, cellt{{'y'}}}});
    e.fillwithbrush();
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"xyb.c", "x.bbc", "xy.bc", "cccb."}));
    // one cell pasted fills the shape's cells
    e.paste(blocktext(onecell(cellt{{'w'}}), "\n"));
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"wwb.c", "w.bbc", "ww.bc", "cccb."}));
}

// Find, Count and Replace in the selection look at its cells alone; Find
// moves the current cell among them, keeping the shape.
TEST_F(selections, searchInTheSelection)
{
    play(e, {{toolkind::same, {2, 0}, {2, 0}}, {toolkind::select, {0, 3}, {0, 3}, true}});
    cellpattern c;
    c.props[0] = {'c', 'c'};
    EXPECT_EQ(e.count(c, searchwhere::selection).message, "Map 1, the selection: 1");
    const shown found = e.find(c, searchwhere::selection);
    EXPECT_EQ(found.current, (cellxy{0, 3}));
    EXPECT_TRUE(e.selection().shape);
    cellpattern b;
    b.props[0] = {'b', 'b'};
    cellreplacement z;
    z.keep[0] = false;
    z.value.props[0] = 'z';
    EXPECT_EQ(e.replace(b, z, searchwhere::selection).message, "5 cells replaced.");
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"aaz.c", "a.zzc", "aa.zc", "cccz."}));
}

// While a selection is made every tool paints inside it only: a stroke, a
// line, a fill, Space; without one, everywhere.
TEST_F(selections, paintingClippedToTheSelection)
{
    wand({0, 0});
    e.brush(onecell(cellt{{0xF0}}));
    e.choosetool(toolkind::brush);
    e.press(toolbutton::left, {0, 1}, false);
    e.move({4, 1});
    e.release(toolbutton::left, {4, 1}, false, false);
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"aab.c", "#.bbc", "aa.bc", "cccb."}));
    e.choosetool(toolkind::fill);
    e.press(toolbutton::left, {2, 1}, true);
    e.release(toolbutton::left, {2, 1}, false, false);
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"aab.c", "#.bbc", "aa.bc", "cccb."}));
    e.press(toolbutton::left, {0, 0}, false);
    e.release(toolbutton::left, {0, 0}, false, false);
    // (the stroke cut the region: the fill reaches the top row's cells)
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"##b.c", "#.bbc", "aa.bc", "cccb."}));
    e.selectnone();
    e.choosetool(toolkind::line);
    e.press(toolbutton::left, {0, 3}, false);
    e.release(toolbutton::left, {4, 3}, false, false);
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"##b.c", "#.bbc", "aa.bc", "#####"}));
    e.undo();
    e.undo();
    e.undo();
    EXPECT_TRUE(samecells(e.document(), *drawn(rooms)));
}

// Edit's flips and turns: one step each, the cells they landed on selected,
// undone exactly; X, Y, Z and Shift+Z turn the brush.
TEST_F(selections, turningCellsAndTheBrush)
{
    e.select({{0, 0}, {0, 0, 2, 1}});
    e.turn(blockturn::leftright);
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"baa.c", "b.abc", "aa.bc", "cccb."}));
    const shown turned = e.turn(blockturn::clockwise);
    EXPECT_EQ(text(e.document()), (std::vector<std::string>{"bb..c", ".a.bc", "aa.bc", "cccb."}));
    EXPECT_EQ(turned.selection, (cellrect{0, 0, 0, 0}));
    EXPECT_EQ(selected(e), (std::vector<std::string>{"##...", "##...", "##...", "....."}));
    EXPECT_EQ(e.history().undoable(), std::size_t(2));
    e.undo();
    e.undo();
    EXPECT_TRUE(samecells(e.document(), *drawn(rooms)));

    const cellblock block{2, 1, {cellt{{1}}, cellt{{2}}}};
    e.brush(block);
    e.turnbrush(blockturn::leftright);
    const auto firsts = [this] {
        std::string bytes;
        for (const cellt& c : e.tools().Brush().cells)
            bytes += char('0' + c.props[0]);
        return bytes;
    };
    EXPECT_EQ(firsts(), "21");
    e.turnbrush(blockturn::clockwise);
    EXPECT_EQ(e.tools().Brush().width, 1);
    EXPECT_EQ(firsts(), "21");
    e.turnbrush(blockturn::anticlockwise);
    e.turnbrush(blockturn::topbottom);
    e.turnbrush(blockturn::leftright);
    EXPECT_EQ(e.tools().Brush().width, 2);
    EXPECT_EQ(firsts(), "12");
}

// The status bar: a rectangle's size, a shape's cells.
TEST_F(selections, theStatusBarTellsTheSize)
{
    const auto part = [this] { return statustext(e.status(false, {}, 100))[4]; };
    EXPECT_EQ(part(), "");
    e.select({{0, 0}, {0, 0, 2, 1}});
    EXPECT_EQ(part(), "3 x 2 selected");
    wand({0, 0});
    EXPECT_EQ(part(), "5 cells selected");
    wand({1, 1});
    EXPECT_EQ(part(), "1 x 1 selected");
    play(e, {{toolkind::select, {0, 0}, {3, 1}}});
    EXPECT_EQ(part(), "4 x 2 selected");
}

// The maps shown: hidden at first, each at a strength; the grid's colour
// of a cell where the map edited lays none is the others' blend over white
// as ds1tool render --layers draws it, the map edited's own where it lays
// one; Map beneath is one other map at a third.
TEST(mapsshown, theLayersBlendAsRenderDrawsThem)
{
    editorstate e;
    e.newdocument(drawn(rooms));
    EXPECT_FALSE(e.maps().others());
    EXPECT_EQ(e.sight(1, 1).shade, palette[0]);
    EXPECT_EQ(laidcells(e.document(), 1), std::size_t(16));
    EXPECT_EQ(laidcells(e.document(), 2), std::size_t(20));
    EXPECT_EQ(laidcells(e.document(), 3), std::size_t(0));
    e.showmap(2, true);
    e.mapstrength(2, 70);
    EXPECT_EQ(e.maps().strength(2), 66);
    EXPECT_EQ(e.maps().beneath(), 2);
    const cellsight hole = e.sight(1, 1);
    EXPECT_EQ(hole.strength, mapstrength::faint);
    EXPECT_EQ(hole.colour, 7);
    EXPECT_EQ(hole.shade, blended(white, palette[7], 66));
    EXPECT_EQ(e.sight(0, 0).shade, palette['a']);
    std::vector<cellsight> row(5);
    e.sightrow(1, row);
    std::vector<rgb> drawn(5);
    const std::vector<shownlayer> layers{{2, 66}, {1, 100}};
    layeredrow(e.document(), layers, 1, drawn);
    for (std::size_t x = 0; x < row.size(); ++x) {
        EXPECT_EQ(row[x].shade, drawn[x]) << x;
        EXPECT_EQ(row[x], e.sight(int(x), 1)) << x;
    }
    e.stepstrength(2, 1);
    EXPECT_EQ(e.maps().strength(2), 100);
    e.stepstrength(2, 1);
    EXPECT_EQ(e.maps().strength(2), 100);
    e.stepstrength(2, 0);
    EXPECT_EQ(e.maps().strength(2), 66);
    e.stepstrength(2, -1);
    e.stepstrength(2, -1);
    EXPECT_EQ(e.maps().strength(2), 33);
    e.stepstrength(2, 0);
    EXPECT_EQ(e.maps().strength(2), 100);
    e.mapbeneath(0);
    EXPECT_FALSE(e.maps().others());
    e.mapbeneath(2);
    EXPECT_EQ(e.maps().strength(2), 33);
    // (a map the document lacks has no eye)
    EXPECT_FALSE(e.showmap(3, true).layers);
    EXPECT_EQ(e.maps().beneath(), 2);
    e.choosemap(2);
    EXPECT_EQ(e.maps().beneath(), 0);
    EXPECT_EQ(e.sight(1, 1).shade, palette[7]);
}

}  // namespace
