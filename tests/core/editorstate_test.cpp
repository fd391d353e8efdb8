// The editor state without a window: what a load, the edits, undo, Find
// and the tools' strokes do to the document, its history and its view,
// what they tell the window to show, and whether the document changed
// since it was loaded or saved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ds1builder.h"
#include "edits/editops.h"
#include "editorstate.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "paint/brushpaint.h"
#include "samecells.h"
#include "savepoint.h"
#include "tempdir.h"

namespace {

// Three maps (an object map and its shadows) of 6 x 4 cells: map 1's
// cells 10 but 'b' at column 2, row 1 and at column 4, row 3, maps 2 and 3
// zero but map 2's 77 at column 0, row 0.
ds1builder threemaps()
{
    ds1builder b;
    b.xsize = 5;
    b.ysize = 3;
    b.prop = [](int L, int x, int y, int k) {
        if (k != 0)
            return std::uint8_t(0);
        if (L == 1)
            return std::uint8_t((x == 2 && y == 1) || (x == 4 && y == 3) ? 'b' : 10);
        return std::uint8_t(L == 2 && x == 0 && y == 0 ? 77 : 0);
    };
    return b;
}

// One map of 3 x 2 cells.
ds1builder onemap()
{
    ds1builder b;
    b.objmaps = 0;
    b.ysize = 1;
    return b;
}

gridselection selected(int col, int row, cellrect area)
{
    return {{col, row}, area};
}

cellpattern firstbyte(std::uint8_t b)
{
    cellpattern p;
    p.props[0] = {b, b};
    return p;
}

std::uint8_t first(const editorstate& e, int col, int row)
{
    return e.cell(col, row).props[0];
}

class editing : public testing::Test {
protected:
    void SetUp() override
    {
        writefile(three, threemaps().build());
        writefile(one, onemap().build());
        ASSERT_FALSE(e.load(three).error);
    }

    tempdir dir;
    const std::string three = dir / "three.ds1", one = dir / "one.ds1";
    editorstate e;
};

TEST_F(editing, loadReplacesTheDocumentAndClearsTheHistory)
{
    e.select(selected(5, 3, {4, 2, 5, 3}));
    e.fill(cellt{{1, 2, 3, 4}});
    e.choosemap(3);
    ASSERT_EQ(e.history().undoable(), 1u);

    const shown s = e.load(one);
    EXPECT_FALSE(s.error);
    EXPECT_TRUE(samecells(e.document(), *readds1(one)));
    EXPECT_EQ(e.filename(), one);
    EXPECT_EQ(e.history().undoable(), 0u);
    EXPECT_EQ(e.history().redoable(), 0u);
    EXPECT_FALSE(e.changed());
    // the map edited and the current cell inside the new document, which
    // is shown anew with the current cell alone selected
    EXPECT_EQ(e.maps().edited(), 1);
    EXPECT_EQ(e.selection(), gridselection::at({2, 1}));
    EXPECT_TRUE(s.document && s.allcells && s.renew);
    EXPECT_EQ(s.map, 1);
    EXPECT_EQ(s.selection, (cellrect{2, 1, 2, 1}));

    // a load that fails changes nothing and tells why
    const auto before = std::make_unique<ds1t>(e.document());
    e.fill(cellt{{9}});
    const shown missing = e.load(dir / "missing.ds1");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->code(), ioerr::filenotfound);
    EXPECT_FALSE(missing.allcells);
    EXPECT_EQ(e.filename(), one);
    EXPECT_EQ(e.history().undoable(), 1u);
    EXPECT_EQ(first(e, 2, 1), 9);
    e.undo();
    EXPECT_TRUE(samecells(e.document(), *before));
}

// An edit of the selection, then undo and redo: the cells back and again,
// each shown with the map, the current cell and the selection of the edit.
TEST_F(editing, anEditThenUndo)
{
    struct editcase {
        const char* name;
        std::function<shown(editorstate&)> edit;
        std::vector<std::uint8_t> row2;  // map 1's row 2 after it
    };
    const editcase cases[] = {
        {"clear", [](editorstate& s) { return s.clear(); }, {10, 0, 0, 0, 10, 10}},
        {"fill", [](editorstate& s) { return s.fill(cellt{{5}}); }, {10, 5, 5, 5, 10, 10}},
        {"paste", [](editorstate& s) { return s.paste("06000000\t07000000\n"); }, {10, 6, 7, 10, 10, 10}},
        {"brush",
         [](editorstate& s) { return s.brush(onecell(cellt{{8}})).then(s.fillwithbrush()); },
         {10, 8, 8, 8, 10, 10}},
    };
    for (const editcase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(e.load(three).error);
        e.select(selected(1, 2, {1, 2, 3, 2}));
        const auto before = std::make_unique<ds1t>(e.document());
        const shown made = c.edit(e);
        EXPECT_FALSE(made.error);
        EXPECT_TRUE(made.allcells && made.inspector);
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 6; ++x)
            row.push_back(first(e, x, 2));
        EXPECT_EQ(row, c.row2);
        const auto after = std::make_unique<ds1t>(e.document());

        // undone elsewhere: shown where it was made
        e.choosemap(2);
        e.select(gridselection::at({0, 0}));
        const shown undone = e.undo();
        EXPECT_TRUE(samecells(e.document(), *before));
        EXPECT_EQ(undone.map, 1);
        EXPECT_TRUE(undone.renew && undone.allcells && undone.inspector);
        EXPECT_EQ(undone.current, (cellxy{1, 2}));
        EXPECT_EQ(undone.selection, (cellrect{1, 2, 3, 2}));
        EXPECT_EQ(e.maps().edited(), 1);
        EXPECT_EQ(e.selection(), selected(1, 2, {1, 2, 3, 2}));
        EXPECT_FALSE(e.canundo());

        const shown redone = e.redo();
        EXPECT_TRUE(samecells(e.document(), *after));
        EXPECT_FALSE(redone.renew);  // on the map shown
        EXPECT_FALSE(e.canredo());
    }

    // a text that is no block: the code's message alone, nothing changed
    const auto before = std::make_unique<ds1t>(e.document());
    const shown refused = e.paste("no block");
    ASSERT_TRUE(refused.error);
    EXPECT_STREQ(refused.error->what(), ds1error(refused.error->code()).what());
    EXPECT_TRUE(samecells(e.document(), *before));
    EXPECT_EQ(e.history().undoable(), 1u);
}

// Find's scope: remembered for Find next and previous until a load, New or
// a change of the document as a whole forgets it; a cell edit keeps it.
TEST_F(editing, findsScopeIsForgottenOnLoad)
{
    const auto found = [&](const shown& s, cellxy at) {
        EXPECT_EQ(s.current, at);
        EXPECT_EQ(s.selection, (cellrect{at.col, at.row, at.col, at.row}));
        EXPECT_TRUE(s.focusgrid && s.inspector);
        EXPECT_EQ(e.selection(), gridselection::at(at));
    };
    EXPECT_FALSE(e.canfindagain());
    found(e.find(firstbyte('b'), searchwhere::thismap), {2, 1});
    ASSERT_TRUE(e.canfindagain());
    found(e.findagain(searchway::next), {4, 3});
    found(e.findagain(searchway::next), {2, 1});
    found(e.findagain(searchway::previous), {4, 3});
    // in every map: map 2's cell, shown on its map
    const shown other = e.find(firstbyte(77), searchwhere::everymap);
    found(other, {0, 0});
    EXPECT_EQ(other.map, 2);
    EXPECT_TRUE(other.renew && other.allcells);
    EXPECT_EQ(e.findagain(searchway::next).message, "");

    e.fill(cellt{{1}});
    EXPECT_TRUE(e.canfindagain());
    EXPECT_EQ(e.findagain(searchway::next).message, "No cell matches.");

    const std::vector<std::function<shown()>> forget{
        [&] { return e.load(three); },                // a load
        [&] { return e.newdocument(readds1(one)); },  // New
        [&] { return e.resize(7, 4, 0, 0); },         // a change of the whole document
        [&] { return e.undo(); },                     // and its undo
    };
    for (std::size_t k = 0; k < forget.size(); ++k) {
        SCOPED_TRACE(k);
        e.find(firstbyte(1), searchwhere::everymap);
        ASSERT_TRUE(e.canfindagain());
        const shown s = forget[k]();
        EXPECT_TRUE(s.document);
        EXPECT_FALSE(e.canfindagain());
        // the pattern stays, for the dialog to start with
        EXPECT_EQ(e.search().pattern, firstbyte(1));
    }
}

// The painting tools' strokes, each one step, and Drag's press and release
// on the current cells.
TEST_F(editing, theToolsStrokes)
{
    e.choosetool(toolkind::brush);
    e.brush(onecell(cellt{{152}}));
    shown s = e.press(toolbutton::left, {0, 0}, false);
    s.then(e.move({3, 0}));
    s.then(e.move({3, 2}));
    EXPECT_EQ(e.history().undoable(), 0u);  // under way
    s.then(e.release(toolbutton::left, {3, 2}, false, false));
    EXPECT_EQ(e.history().undoable(), 1u);
    for (const cellxy c : {cellxy{0, 0}, cellxy{2, 0}, cellxy{3, 0}, cellxy{3, 1}, cellxy{3, 2}})
        EXPECT_EQ(first(e, c.col, c.row), 152) << c.col << ", " << c.row;
    EXPECT_EQ(first(e, 2, 1), 'b');
    EXPECT_EQ(s.cells.size(), 6u);  // each cell changed, told once
    EXPECT_TRUE(s.palette && s.inspector && s.status);

    // a line whose mouse is lost is taken back, and no step
    e.choosetool(toolkind::line);
    e.press(toolbutton::left, {0, 3}, false);
    e.move({5, 3});
    EXPECT_EQ(first(e, 1, 3), 152);
    const shown lost = e.lost();
    EXPECT_EQ(first(e, 1, 3), 10);
    EXPECT_FALSE(lost.cells.empty());
    EXPECT_EQ(e.history().undoable(), 1u);

    // Space: from the current cell to the selection's far corner
    e.select(selected(5, 3, {4, 2, 5, 3}));
    e.applytool(false);
    EXPECT_EQ(first(e, 5, 3), 152);
    EXPECT_EQ(first(e, 4, 2), 152);
    EXPECT_EQ(e.history().undoable(), 2u);

    // Drag: the press's current cell copied (moved) to the release's; a
    // release with Shift held selects only
    e.choosetool(toolkind::drag);
    e.select(gridselection::at({2, 1}));
    e.press(toolbutton::left, {2, 1}, false);
    e.select(gridselection::at({0, 3}));
    EXPECT_TRUE(e.release(toolbutton::left, {0, 3}, false, true).allcells);
    EXPECT_EQ(first(e, 0, 3), 'b');
    EXPECT_EQ(first(e, 2, 1), 0);
    e.press(toolbutton::left, {0, 3}, false);
    e.select(gridselection::at({1, 1}));
    e.release(toolbutton::left, {1, 1}, true, false);
    EXPECT_EQ(first(e, 1, 1), 10);
    EXPECT_EQ(e.history().undoable(), 3u);

    while (e.canundo())
        e.undo();
    EXPECT_TRUE(samecells(e.document(), *readds1(three)));
}

// The changed state: an edit changes the document, undone back to where it
// was loaded or saved it is unchanged, and so it is after a save.
TEST_F(editing, theChangedState)
{
    const auto edit = [&] { e.fill(cellt{{std::uint8_t(e.history().undoable() + 1)}}); };
    EXPECT_FALSE(e.changed());
    edit();
    EXPECT_TRUE(e.changed());
    e.undo();
    EXPECT_FALSE(e.changed());
    e.redo();
    EXPECT_TRUE(e.changed());

    const std::string saved = dir / "saved.ds1";
    EXPECT_FALSE(e.save(saved).error);
    EXPECT_FALSE(e.changed());
    EXPECT_EQ(e.filename(), saved);
    e.undo();
    EXPECT_TRUE(e.changed());
    e.redo();
    EXPECT_FALSE(e.changed());

    // a save that fails changes nothing
    edit();
    EXPECT_TRUE(e.save(dir / "no/such.ds1").error);
    EXPECT_TRUE(e.changed());
    EXPECT_EQ(e.filename(), saved);

    // undone past the save and edited anew: the file's state is out of reach
    e.undo();
    e.undo();
    edit();
    e.undo();
    EXPECT_TRUE(e.changed());
    EXPECT_FALSE(e.load(saved).error);
    EXPECT_FALSE(e.changed());
    edit();
    e.newdocument(readds1(one));
    EXPECT_FALSE(e.changed());
    EXPECT_EQ(e.filename(), "");
}

TEST(savepoint, theOldestStepsDroppedPastItLeaveItOutOfReach)
{
    auto ds1 = ds1t::create();
    ds1->xsize = 9;
    ds1->sizemaps();
    // a history of about two steps of one cell each
    auto scratch = std::make_unique<ds1t>(*ds1);
    edithistory history(2 * stepbytes(fillstep(*scratch, 1, {0, 0, 0, 0}, cellt{{1}})) + 1);
    savepoint saved;
    const auto edit = [&](int col) { saved.record(history, fillstep(*ds1, 1, {col, 0, col, 0}, cellt{{1}})); };
    edit(0);
    saved.mark(history);
    edit(1);
    EXPECT_TRUE(saved.changed(history));
    history.undo(*ds1);
    EXPECT_FALSE(saved.changed(history));
    history.redo(*ds1);
    edit(2);  // drops the first step: the saved point is the oldest kept
    history.undo(*ds1);
    history.undo(*ds1);
    EXPECT_FALSE(saved.changed(history));
    history.redo(*ds1);
    history.redo(*ds1);
    edit(3);  // drops the step the file was saved after
    while (history.undo(*ds1))
        EXPECT_TRUE(saved.changed(history));
}

// The maps shown: the map beneath seen faint where the map edited is 0,
// none when the document lacks it.
TEST_F(editing, theMapBeneath)
{
    e.choosemap(3);
    EXPECT_EQ(e.sight(0, 0).strength, mapstrength::full);
    EXPECT_TRUE(e.mapbeneath(2).colours);
    EXPECT_EQ(e.maps().beneath(), 2);
    EXPECT_TRUE(e.maps().shows(2));
    EXPECT_EQ(e.maps().strength(2), 33);
    const cellsight s = e.sight(0, 0);
    EXPECT_EQ(s.letter, 0);
    EXPECT_EQ(s.colour, 77);
    EXPECT_EQ(s.strength, mapstrength::faint);
    EXPECT_EQ(e.sight(1, 0).colour, 0);
    EXPECT_EQ(e.sight(1, 0).strength, mapstrength::full);
    e.mapbeneath(4);
    EXPECT_EQ(e.maps().beneath(), 0);
    e.mapbeneath(3);
    e.load(one);
    EXPECT_EQ(e.maps().beneath(), 0);
    EXPECT_EQ(e.maps().edited(), 1);
}

}  // namespace
