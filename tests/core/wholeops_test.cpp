// The operations on the document as a whole (new, header, tile names,
// resize, maps) and the typed text they take: each against the file that a
// builder writes for the expected document, each undone and redone through
// the history to the same bytes, and each refusal with its message,
// changing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "casename.h"
#include "ds1builder.h"
#include "edits/edithistory.h"
#include "edits/editops.h"
#include "edits/headerstep.h"
#include "edits/mapsstep.h"
#include "edits/namesstep.h"
#include "edits/resizestep.h"
#include "format/ds1error.h"
#include "format/fields.h"
#include "format/newdocument.h"
#include "format/readds1.h"
#include "format/typedtext.h"
#include "format/writeds1.h"
#include "tempdir.h"

namespace {

// Three maps of 5 x 4 cells, no two cells alike and none zero; two names.
ds1builder original()
{
    ds1builder b;
    // The header stores the count less one, so 4 here gives 5 columns and ysize 3 gives 4 rows.
    // With 1 object map and no floor maps the file holds 2 x 1 + 0 + 1 = 3 maps.
    b.xsize = 4;
    b.ysize = 3;
    b.objmaps = 1;
    b.filetype = 18;
    b.act = 2;
    b.names = {"floor", "wall"};
    // The bytes run from 41 (map 1, cell (0,0), k 0) to 161 (map 3, cell (4,3), k 3), so nothing
    // wraps and nothing is 0. The k 0 bytes alone tell the cells apart: y * 5 + x spans 0 to 19
    // and the maps lie 40 apart. A cell that an operation misplaces or blanks therefore shows up
    // in the saved bytes.
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(1 + L * 40 + y * 5 + x + k * 7); };
    // The expected builders below are copies that keep these bytes, so an operation that lost or
    // altered the end part would fail the comparison.
    b.endpart = {9, 8, 7, 6, 5};
    return b;
}

// What writeds1 saves of the document.
bytes saved(const ds1t& ds1)
{
    // Comparing written files takes in the header, names, cells and end part at once, without a
    // comparison of documents in memory.
    tempdir dir;
    writeds1(ds1, dir / "saved.ds1");
    return readfile(dir / "saved.ds1");
}

// The document that b's file loads as.
std::unique_ptr<ds1t> loaded(const ds1builder& b)
{
    tempdir dir;
    writefile(dir / "in.ds1", b.build());
    return readds1(dir / "in.ds1");
}

// Writes a view as "map col,row left,top:right,bottom", the form of the shows columns below;
// window comes out as "2 1,1 1,1:3,2". A step carries the view to show after it, so makestep
// passes steps here as well.
std::string shown(const editview& v)
{
    return std::to_string(v.map) + " " + std::to_string(v.col) + "," + std::to_string(v.row) + " " +
           std::to_string(v.selection.left) + "," + std::to_string(v.selection.top) + ":" +
           std::to_string(v.selection.right) + "," + std::to_string(v.selection.bottom);
}

// The view that the window would pass: map 2, cell (1,1) current, (1,1) to
// (3,2) selected.
const editview window{2, 1, 1, {1, 1, 3, 2}};

// A step made on a document of b's file: the bytes it saves after the step,
// after its undo and after its redo, and what each shows.
struct made {
    // Each is a whole file. A correct step gives done equal to redone, and undone equal to the
    // file that was loaded.
    bytes done, undone, redone;
    std::string shown, undoneshown, redoneshown;
    bool kept = false;  // whether the history kept the step
};

// Applies the operation once, then lets the history undo and redo it, saving the document at each
// stage. The operation itself changes the document; record only stores what it returned.
made makestep(const ds1builder& b, const std::function<editstep(ds1t&)>& operation)
{
    auto ds1 = loaded(b);
    edithistory history;
    editstep step = operation(*ds1);
    made m;
    m.done = saved(*ds1);
    // Read before record, because the step is moved into the history there and must not be used
    // afterwards.
    m.shown = shown(step);
    history.record(std::move(step));
    // The history leaves out a step that changed nothing, so its count of undoable steps tells
    // whether this one was kept.
    m.kept = history.undoable() == 1;
    // A null result leaves undoneshown empty, which then fails the caller's comparison with the
    // window's text rather than crashing here.
    if (const editstep* undone = history.undo(*ds1))
        m.undoneshown = shown(*undone);
    m.undone = saved(*ds1);
    if (const editstep* redone = history.redo(*ds1))
        m.redoneshown = shown(*redone);
    m.redone = saved(*ds1);
    return m;
}

// The operation refused: its message, and the document unchanged.
std::string refusal(const ds1builder& b, const std::function<void(ds1t&)>& operation)
{
    auto ds1 = loaded(b);
    try {
        operation(*ds1);
    } catch (const ds1error& e) {
        // The code has to be badvalue as well as the message matching. Another type of exception
        // isn't caught here and fails the test in googletest.
        EXPECT_EQ(e.code(), ioerr::badvalue) << e.what();
        // This works because a file from the builder loads and saves back to the same bytes, so a
        // difference can only come from the refused operation.
        EXPECT_TRUE(saved(*ds1) == b.build()) << e.what();
        return e.what();
    }
    // No expected message reads like this, so an operation that should have been refused fails the
    // caller's comparison.
    return "(accepted)";
}

// --- resize

struct resizecase {
    const char* name;
    // The new size, and how far the old cells move: an old cell (x,y) lands on (x + dx, y + dy)
    // and is dropped if that lies outside the new size.
    int columns, rows, dx, dy;
    const char* shows;  // the view after it, from window
};

// The view moves with the cells and is then held inside the new size. Shifting 5 x 4 by (2,-1)
// takes the selection 1,1:3,2 to 3,0:5,1, and column 5 is cut to 4. A selection that ends up
// wholly outside shrinks to the current cell: shifted right by 5 it would cover columns 6 to 8, so
// the view is 4,1 with 4,1:4,1, and the old bottom row 2 is not kept.
const resizecase resizes[] = {
    {"grows", 8, 6, 0, 0, "2 1,1 1,1:3,2"},
    {"grows and shifts right and down", 8, 6, 3, 2, "2 4,3 4,3:6,4"},
    {"shrinks", 3, 2, 0, 0, "2 1,1 1,1:2,1"},
    {"shrinks from the left and top", 3, 2, -2, -2, "2 0,0 0,0:1,0"},
    {"shifts left and up in place", 5, 4, -1, -1, "2 0,0 0,0:2,1"},
    {"shifts right and up in place", 5, 4, 2, -1, "2 3,0 3,0:4,1"},
    {"shifts left and down in place", 5, 4, -3, 1, "2 0,2 0,2:0,3"},
    {"everything shifted out", 5, 4, 5, 0, "2 4,1 4,1:4,1"},
    {"one cell", 1, 1, 0, 0, "2 0,0 0,0:0,0"},
    {"the largest", 256, 256, 0, 0, "2 1,1 1,1:3,2"},
    {"the largest offset right", 256, 1, 255, 0, "2 255,0 255,0:255,0"},
    {"the largest offset left", 256, 256, -255, -255, "2 0,0 0,0:0,0"},
    {"a row taller only", 5, 5, 0, 0, "2 1,1 1,1:3,2"},
};

class Resize : public testing::TestWithParam<resizecase> {};

TEST_P(Resize, MovesTheCellsAndIsUndoneExactly)
{
    const resizecase& c = GetParam();
    const ds1builder b = original();
    ds1builder want = b;
    want.xsize = std::uint32_t(c.columns - 1);
    want.ysize = std::uint32_t(c.rows - 1);
    // Works backwards from the new cell to the old one. With the shift (3,2), new cell (4,3) takes
    // old (1,1), while new (0,0) looks for old (-3,-2) and is empty. The lambda refers to b and c,
    // which must outlive each call of want.build().
    want.prop = [&](int L, int x, int y, int k) {
        const int oldx = x - c.dx, oldy = y - c.dy;
        return oldx >= 0 && oldx < b.columns() && oldy >= 0 && oldy < b.rows() ? b.prop(L, oldx, oldy, k)
                                                                               : std::uint8_t(0);
    };
    const made m = makestep(b, [&](ds1t& d) { return resizestep(d, c.columns, c.rows, c.dx, c.dy, window); });
    EXPECT_TRUE(m.done == want.build());
    EXPECT_TRUE(m.undone == b.build());
    EXPECT_TRUE(m.redone == want.build());
    EXPECT_EQ(m.shown, c.shows);
    // The undo must bring back the view from before the step, even where the step cut the
    // selection down, so it can't be worked out from the new view.
    EXPECT_EQ(m.undoneshown, shown(window));
    EXPECT_EQ(m.redoneshown, c.shows);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resize, testing::ValuesIn(resizes), casename());

TEST(Resize, TheSameSizeUnmovedIsNoStep)
{
    // 5 x 4 with no shift is the size the file already has, so the step comes back but isn't kept.
    const made m = makestep(original(), [](ds1t& d) { return resizestep(d, 5, 4, 0, 0, window); });
    EXPECT_FALSE(m.kept);
    EXPECT_TRUE(m.done == original().build());
}

TEST(Resize, RefusesEachValueOutOfItsRange)
{
    // Each row has one wrong value, just past an end of its range, beside three valid ones, so the
    // message must name that field. The order is columns, rows, dx, dy.
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{0, 4, 0, 0}, "Columns must be a whole number from 1 to 256"},
        {{257, 4, 0, 0}, "Columns must be a whole number from 1 to 256"},
        {{5, 0, 0, 0}, "Rows must be a whole number from 1 to 256"},
        {{5, 257, 0, 0}, "Rows must be a whole number from 1 to 256"},
        {{5, 4, -256, 0}, "Offset X must be a whole number from -255 to 255"},
        {{5, 4, 256, 0}, "Offset X must be a whole number from -255 to 255"},
        {{5, 4, 0, -256}, "Offset Y must be a whole number from -255 to 255"},
        {{5, 4, 0, 256}, "Offset Y must be a whole number from -255 to 255"},
    };
    for (const auto& [v, message] : cases)
        EXPECT_EQ(refusal(original(), [&](ds1t& d) { resizestep(d, v[0], v[1], v[2], v[3], window); }), message);
}

// --- maps

struct mapscase {
    const char* name;
    // The counts fix the number of maps as 2 x objmaps + floormaps + 1, and order must have
    // exactly that many entries.
    int objmaps, floormaps;
    // Entry i names the old map that becomes new map i + 1; 0 asks for an empty one. An old map
    // may be taken several times or left out.
    std::vector<int> order;
    const char* shows;  // the view after it, from window (map 2)
};

// The view follows map 2 to the first place where the order takes it: {2, 0, 2, 3, 0, 1} shows map
// 1. If the order leaves map 2 out, the number stays, cut to the new count: {3, 1} still shows 2,
// but {3} shows 1. Cell and selection stay, as the size doesn't change. Both "the most" cases
// reach 20 maps, 2 x 9 + 1 + 1 and 19 + 1.
const mapscase mapses[] = {
    {"more maps, the old ones kept", 2, 1, {1, 2, 3, 0, 0, 0}, "2 1,1 1,1:3,2"},
    {"fewer maps", 0, 0, {1}, "1 1,1 1,1:3,2"},
    {"repeats and zeros", 1, 3, {2, 0, 2, 3, 0, 1}, "1 1,1 1,1:3,2"},
    {"reversed", 1, 0, {3, 2, 1}, "2 1,1 1,1:3,2"},
    {"the shown map left out", 0, 1, {3, 1}, "2 1,1 1,1:3,2"},
    {"the shown map left out of one", 0, 0, {3}, "1 1,1 1,1:3,2"},
    {"the object and floor counts swapped", 0, 2, {1, 2, 3}, "2 1,1 1,1:3,2"},
    {"every map new", 1, 0, {0, 0, 0}, "2 1,1 1,1:3,2"},
    {"the most object maps", 9, 1, keeporder(3, 20), "2 1,1 1,1:3,2"},
    {"the most floor maps", 0, 19, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3}, "19 1,1 1,1:3,2"},
    {"moved up", 1, 0, swaporder(3, 2, 1), "1 1,1 1,1:3,2"},
    {"moved down", 1, 0, swaporder(3, 2, 3), "3 1,1 1,1:3,2"},
};

class Maps : public testing::TestWithParam<mapscase> {};

TEST_P(Maps, TakesTheOrderAndIsUndoneExactly)
{
    const mapscase& c = GetParam();
    const ds1builder b = original();
    ds1builder want = b;
    want.objmaps = std::uint32_t(c.objmaps);
    want.floormaps = std::uint32_t(c.floormaps);
    want.prop = [&](int L, int x, int y, int k) {
        // Maps are numbered from 1 and the order is indexed from 0. With {2, 0, 2, 3, 0, 1}, new
        // map 4 reads entry 3 and copies old map 3, while new map 2 reads a 0 and is empty.
        const int from = c.order[std::size_t(L - 1)];
        return from ? b.prop(from, x, y, k) : std::uint8_t(0);
    };
    const made m = makestep(b, [&](ds1t& d) { return mapsstep(d, c.objmaps, c.floormaps, c.order, window); });
    EXPECT_TRUE(m.done == want.build());
    EXPECT_TRUE(m.undone == b.build());
    EXPECT_TRUE(m.redone == want.build());
    EXPECT_EQ(m.shown, c.shows);
    EXPECT_EQ(m.undoneshown, shown(window));
    EXPECT_EQ(m.redoneshown, c.shows);
}

INSTANTIATE_TEST_SUITE_P(Cases, Maps, testing::ValuesIn(mapses), casename());

TEST(Maps, TheSameCountsInOrderAreNoStep)
{
    // The file's own counts with the identity order ask for what is already there. Both must
    // match: the same order with the counts 0 and 2 is a real step, tested above.
    const made m = makestep(original(), [](ds1t& d) { return mapsstep(d, 1, 0, {1, 2, 3}, window); });
    EXPECT_FALSE(m.kept);
    EXPECT_TRUE(m.done == original().build());
}

TEST(Maps, RefusesCountsAndOrdersOutOfRange)
{
    // The counts are checked before the order, so {1} beside a count of -1 is reported as the
    // count. 9 and 2 are each in range, and only their total of 21 maps is refused. In the order
    // cases the message gives the length that the counts need, with "1 number" in the singular,
    // and the highest old map, here 3.
    const std::pair<std::function<void(ds1t&)>, const char*> cases[] = {
        {[](ds1t& d) { mapsstep(d, -1, 0, {1}, window); }, "Object maps must be a whole number from 0 to 9"},
        {[](ds1t& d) { mapsstep(d, 10, 0, keeporder(3, 21), window); },
         "Object maps must be a whole number from 0 to 9"},
        {[](ds1t& d) { mapsstep(d, 0, -1, {1}, window); }, "Floor maps must be a whole number from 0 to 19"},
        {[](ds1t& d) { mapsstep(d, 0, 20, keeporder(3, 21), window); },
         "Floor maps must be a whole number from 0 to 19"},
        {[](ds1t& d) { mapsstep(d, 9, 2, keeporder(3, 21), window); },
         "Object maps and Floor maps make 2 x 9 + 2 + 1 = 21 maps, more than 20"},
        // clang-format off
        {[](ds1t& d) { mapsstep(d, 1, 0, {1, 2}, window); }, "Order must list 3 numbers from 0 to 3, separated by commas"},
        {[](ds1t& d) { mapsstep(d, 0, 0, {1, 2}, window); }, "Order must list 1 number from 0 to 3, separated by commas"},
        {[](ds1t& d) { mapsstep(d, 1, 0, {1, 2, 4}, window); }, "Order must list 3 numbers from 0 to 3, separated by commas"},
        {[](ds1t& d) { mapsstep(d, 1, 0, {1, -1, 3}, window); }, "Order must list 3 numbers from 0 to 3, separated by commas"},
        {[](ds1t&) { swaporder(3, 1, 0); }, "Order must list 3 numbers from 0 to 3, separated by commas"},
        {[](ds1t&) { swaporder(3, 3, 4); }, "Order must list 3 numbers from 0 to 3, separated by commas"},
    };
    // clang-format on
    for (const auto& [operation, message] : cases)
        EXPECT_EQ(refusal(original(), operation), message);
}

TEST(Maps, KeepOrderAddsEmptyMapsAndDropsTheLast)
{
    // The first argument is the number of old maps and the second the number of new ones; new maps
    // past the old count get 0.
    EXPECT_EQ(keeporder(3, 5), (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(keeporder(3, 1), (std::vector<int>{1}));
    EXPECT_EQ(keeporder(3, 3), (std::vector<int>{1, 2, 3}));
    // Places 2 and 3 trade their entries and the others stay, which is how a map moves up or down
    // by one.
    EXPECT_EQ(swaporder(4, 2, 3), (std::vector<int>{1, 3, 2, 4}));
}

// --- header

TEST(Header, TakesEachEdgeOfItsRangeAndIsUndoneExactly)
{
    // 0 and 255 are the ends of what one byte holds. The last pair keeps the file type 18 and
    // changes only the act, from 2 to 7.
    for (const auto& [filetype, act] : {std::pair{0, 0}, std::pair{255, 255}, std::pair{0, 255}, std::pair{18, 7}}) {
        ds1builder want = original();
        want.filetype = std::uint32_t(filetype);
        want.act = std::uint32_t(act);
        const made m = makestep(original(), [&](ds1t& d) { return headerstep(d, filetype, act, window); });
        EXPECT_TRUE(m.done == want.build()) << filetype << " " << act;
        EXPECT_TRUE(m.undone == original().build()) << filetype << " " << act;
        EXPECT_TRUE(m.redone == want.build()) << filetype << " " << act;
        // A header change has no place on a map, so undo and redo both show the view that was
        // passed in.
        EXPECT_EQ(m.undoneshown, shown(window));
        EXPECT_EQ(m.redoneshown, shown(window));
    }
    // 18 and 2 are the values original() already has, so nothing is kept.
    EXPECT_FALSE(makestep(original(), [](ds1t& d) { return headerstep(d, 18, 2, window); }).kept);
}

TEST(Header, RefusesValuesOutOfRange)
{
    // The pairs are file type and act, with one of the two just outside 0 to 255 in each row.
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{-1, 0}, "File type must be a whole number from 0 to 255"},
        {{256, 0}, "File type must be a whole number from 0 to 255"},
        {{0, -1}, "Act must be a whole number from 0 to 255"},
        {{0, 256}, "Act must be a whole number from 0 to 255"},
    };
    for (const auto& [v, message] : cases)
        EXPECT_EQ(refusal(original(), [&](ds1t& d) { headerstep(d, v.first, v.second, window); }), message);
}

// A header and the names changed together (the Properties dialog's OK) as
// one step: undone and redone whole; a part that changes nothing adds
// nothing.
TEST(Header, JoinedWithTheNamesIsOneStep)
{
    struct joincase {
        const char* name;
        int filetype, act;
        std::vector<std::string> names;
    };
    // Between them the cases change both parts, the header alone (the names given are the file's
    // own) and the names alone (18 and 2 are the file's own, and the empty list removes both
    // names).
    const joincase cases[] = {
        {"both", 7, 9, {"road", "", "caf\xE9"}},
        {"the header only", 7, 9, {"floor", "wall"}},
        {"the names only", 18, 2, {}},
    };
    for (const joincase& c : cases) {
        ds1builder want = original();
        want.filetype = std::uint32_t(c.filetype);
        want.act = std::uint32_t(c.act);
        want.names = c.names;
        const made m = makestep(original(), [&](ds1t& d) {
            // Held in a variable so that the header is changed before the names. As two arguments
            // of one call the steps could run in either order. The names step is then made on the
            // document that already has the new header.
            editstep header = headerstep(d, c.filetype, c.act, window);
            return joinedstep(std::move(header), namesstep(d, c.names, window));
        });
        EXPECT_TRUE(m.kept) << c.name;
        EXPECT_TRUE(m.done == want.build()) << c.name;
        EXPECT_TRUE(m.undone == original().build()) << c.name;
        EXPECT_TRUE(m.redone == want.build()) << c.name;
        EXPECT_EQ(m.undoneshown, shown(window)) << c.name;
        EXPECT_EQ(m.redoneshown, shown(window)) << c.name;
    }
    // Two parts that change nothing must join to a step that still counts as no change, or the
    // history would gain an undo without effect.
    EXPECT_FALSE(makestep(original(), [](ds1t& d) {
                     editstep header = headerstep(d, 18, 2, window);
                     return joinedstep(std::move(header), namesstep(d, {"floor", "wall"}, window));
                 }).kept);
}

// --- tile names

struct namescase {
    const char* name;
    const char* text;                // as typed, UTF-8
    std::vector<std::string> names;  // as stored, Windows-1252
};

const namescase nameses[] = {
    {"none", "", {}},
    {"Windows-1252 letters",
     "Stra\u00dfe\r\ncaf\u00e9 \u20ac\u0152\n",
     {"Stra\xDF"
      "e",
      "caf\xE9 \x80\x8C"}},
    {"an empty name", "\n", {""}},
    {"empty names between", "a\n\nb", {"a", "", "b"}},
    {"the five unassigned bytes", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", {"\x81\x8D\x8F\x90\x9D"}},
    {"twenty",
     "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}},
    {"CR LF line ends", "a\r\nb\r\n", {"a", "b"}},
};

class Names : public testing::TestWithParam<namescase> {};

TEST_P(Names, AreStoredInWindows1252AndUndoneExactly)
{
    const namescase& c = GetParam();
    // The conversion is checked alone first, so a failure here is one of reading the text and a
    // failure below is one of the step.
    EXPECT_EQ(typednames(c.text), c.names);
    ds1builder want = original();
    want.names = c.names;
    const made m = makestep(original(), [&](ds1t& d) { return namesstep(d, typednames(c.text), window); });
    EXPECT_TRUE(m.done == want.build());
    EXPECT_TRUE(m.undone == original().build());
    EXPECT_TRUE(m.redone == want.build());
    EXPECT_EQ(m.redoneshown, shown(window));

    // the text the dialog starts with reads back to the same names
    auto ds1 = loaded(want);
    // This holds only if nametext keeps no names apart from one empty name, and an empty last name
    // from none. The second call does the same with the other line end.
    EXPECT_EQ(typednames(nametext(ds1->tiles)), c.names);
    EXPECT_EQ(typednames(nametext(ds1->tiles, "\r\n")), c.names);
}

INSTANTIATE_TEST_SUITE_P(Cases, Names, testing::ValuesIn(nameses), casename());

TEST(Names, RefusesWhatCannotBeStored)
{
    // Names are counted from 1 and the message gives the first bad one. The texts are std::string
    // because one holds a zero byte, for which the length 5 must be given. A carriage return is
    // accepted only directly before a line feed, so one at the very end of the text is refused.
    // U+0085 is a control character, so its message gives the number alone. Twenty-one line feeds
    // make 21 empty names, and twenty followed by "x" make 21 as well.
    const std::pair<std::string, const char*> cases[] = {
        {"a\nStra\u00dfe\nka\u0101rta\n", "Tile names: name 3: character '\u0101' (U+0101) is not in Windows-1252"},
        {"\u4e00", "Tile names: name 1: character '\u4e00' (U+4E00) is not in Windows-1252"},
        {"\U0001F5FA", "Tile names: name 1: character '\U0001F5FA' (U+1F5FA) is not in Windows-1252"},
        {"a\n\xC2\x85", "Tile names: name 2: character U+0085 is not in Windows-1252"},
        {"ok\nbad \xC3", "Tile names: name 2: not UTF-8 text"},
        {"\xED\xA0\x80", "Tile names: name 1: not UTF-8 text"},
        {"\xC0\xAF", "Tile names: name 1: not UTF-8 text"},
        {std::string("a\nb\0c", 5), "Tile names: name 2: holds a zero byte"},
        {"a\rb", "Tile names: name 1: holds a carriage return, which a line of names can't hold"},
        {"ok\nc\r", "Tile names: name 2: holds a carriage return, which a line of names can't hold"},
        {std::string(21, '\n'), "Tile names: 21 names, more than 20"},
        {std::string(20, '\n') + "x", "Tile names: 21 names, more than 20"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(refusal(original(), [&](ds1t& d) { namesstep(d, typednames(text), window); }), message);
    // the stored names, given directly
    EXPECT_EQ(refusal(original(),
                      [](ds1t& d) {
                          // These names don't come through typednames, so namesstep must refuse a
                          // zero byte and too many names itself. The explicit length 1 makes a
                          // string holding one zero byte rather than an empty one.
                          namesstep(d, {"a", std::string("\0", 1)}, window);
                      }),
              "Tile names: name 2: holds a zero byte");
    EXPECT_EQ(refusal(original(), [](ds1t& d) { namesstep(d, std::vector<std::string>(21), window); }),
              "Tile names: 21 names, more than 20");
    // The names the file already has make no step.
    EXPECT_FALSE(makestep(original(), [](ds1t& d) { return namesstep(d, {"floor", "wall"}, window); }).kept);
}

// --- new

struct newcase {
    const char* name;
    int columns, rows, objmaps, floormaps, filetype, act;
};

// "The largest" has every value at its upper limit except floormaps: 9 object maps already need 2
// x 9 + 1 = 19 of the 20 maps, which leaves room for one floor map.
const newcase news[] = {
    {"the smallest", 1, 1, 0, 0, 0, 0},         {"the largest", 256, 256, 9, 1, 255, 255},
    {"the most floor maps", 3, 2, 0, 19, 1, 2}, {"the window's start", 64, 64, 0, 0, 0, 0},
    {"wide and flat", 256, 1, 2, 3, 17, 1},
};

class New : public testing::TestWithParam<newcase> {};

TEST_P(New, IsEmptyAndSavesAFileThatLoads)
{
    const newcase& c = GetParam();
    ds1builder want;
    want.xsize = std::uint32_t(c.columns - 1);
    want.ysize = std::uint32_t(c.rows - 1);
    want.objmaps = std::uint32_t(c.objmaps);
    want.floormaps = std::uint32_t(c.floormaps);
    want.filetype = std::uint32_t(c.filetype);
    want.act = std::uint32_t(c.act);
    want.prop = [](int, int, int, int) { return std::uint8_t(0); };
    // A new document isn't saved with an empty end part: four zero bytes follow its cells.
    want.endpart = {0, 0, 0, 0};
    const auto ds1 = newdocument(c.columns, c.rows, c.objmaps, c.floormaps, c.filetype, c.act);
    const bytes file = saved(*ds1);
    EXPECT_TRUE(file == want.build());
    // The file from the builder is loaded and saved again, so what newdocument makes must also be
    // something the reader takes and the writer gives back unchanged.
    EXPECT_TRUE(saved(*loaded(want)) == file);
}

INSTANTIATE_TEST_SUITE_P(Cases, New, testing::ValuesIn(news), casename());

TEST(New, RefusesEachValueOutOfItsRange)
{
    // The values follow newdocument's parameters: columns, rows, object maps, floor maps, file
    // type, act. In the last row all six are wrong and the first one is reported, so the order of
    // the checks is part of what is tested.
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{0, 1, 0, 0, 0, 0}, "Columns must be a whole number from 1 to 256"},
        {{257, 1, 0, 0, 0, 0}, "Columns must be a whole number from 1 to 256"},
        {{1, 0, 0, 0, 0, 0}, "Rows must be a whole number from 1 to 256"},
        {{1, 257, 0, 0, 0, 0}, "Rows must be a whole number from 1 to 256"},
        {{1, 1, -1, 0, 0, 0}, "Object maps must be a whole number from 0 to 9"},
        {{1, 1, 10, 0, 0, 0}, "Object maps must be a whole number from 0 to 9"},
        {{1, 1, 0, -1, 0, 0}, "Floor maps must be a whole number from 0 to 19"},
        {{1, 1, 0, 20, 0, 0}, "Floor maps must be a whole number from 0 to 19"},
        {{1, 1, 1, 18, 0, 0}, "Object maps and Floor maps make 2 x 1 + 18 + 1 = 21 maps, more than 20"},
        {{1, 1, 0, 0, -1, 0}, "File type must be a whole number from 0 to 255"},
        {{1, 1, 0, 0, 256, 0}, "File type must be a whole number from 0 to 255"},
        {{1, 1, 0, 0, 0, -1}, "Act must be a whole number from 0 to 255"},
        {{1, 1, 0, 0, 0, 256}, "Act must be a whole number from 0 to 255"},
        // the first field of New's order that is wrong
        {{0, 0, 10, 20, 256, 256}, "Columns must be a whole number from 1 to 256"},
    };
    for (const auto& [v, message] : cases) {
        try {
            newdocument(v[0], v[1], v[2], v[3], v[4], v[5]);
            // Reached only if nothing was thrown. Without it an accepted value would pass
            // unnoticed, because the checks sit in the catch block.
            ADD_FAILURE() << "accepted: " << message;
        } catch (const ds1error& e) {
            EXPECT_EQ(e.code(), ioerr::badvalue);
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// --- the cell store reshaped

// A shape beyond the capacity is a fault of the caller: refused, nothing
// changed.
TEST(Reshape, RefusesAShapeBeyondTheCapacity)
{
    auto ds1 = loaded(original());
    // The arguments are object maps, floor maps, columns, rows, order and shift. The order's
    // length mostly fits the counts, so that something else is at fault: -1 and 3 give 2 x -1 + 3
    // + 1 = 2 maps and an order of 2. Only the last call has a wrong length, 2 for 3 maps.
    const std::function<void()> cases[] = {
        [&] { ds1->reshape(10, 0, 5, 4, keeporder(3, 21), 0, 0); },
        [&] { ds1->reshape(-1, 3, 5, 4, keeporder(3, 2), 0, 0); },
        [&] { ds1->reshape(1, 0, 0, 4, keeporder(3, 3), 0, 0); },
        [&] { ds1->reshape(1, 0, 5, 257, keeporder(3, 3), 0, 0); },
        [&] { ds1->reshape(1, 0, 5, 4, keeporder(3, 2), 0, 0); },
    };
    for (const auto& reshape : cases) {
        // The exception is std::invalid_argument and not ds1error, which the checks on typed
        // values use.
        EXPECT_THROW(reshape(), std::invalid_argument);
        EXPECT_TRUE(saved(*ds1) == original().build());
    }
}

// --- the history of a mix of steps

// Cell edits and whole changes one after another; each undo gives back the
// bytes from before its step, each redo those after it.
TEST(History, UndoesAndRedoesAMixOfStepsToTheSameBytes)
{
    auto ds1 = loaded(original());
    edithistory history;
    // states[0] is the file as loaded and states[k] the file after step k, so undoing step k must
    // give states[k - 1].
    std::vector<bytes> states{saved(*ds1)};
    // Each step is made on what the ones before it left. After the resize the maps are 7 x 3 with
    // old column 0 at 2, so the second fill covers columns 5 and 6. The order {3, 0, 1, 1, 2}
    // makes five maps and puts old map 2 at 5, where the drag takes the empty cell (0,0) onto
    // (6,2), which holds old (4,3). The last resize keeps the single cell that was at (6,0).
    const std::function<editstep(ds1t&)> steps[] = {
        [](ds1t& d) {
            return fillstep(d, 3, {0, 0, 4, 3}, cellt{{1, 2, 3, 4}});
        },
        [](ds1t& d) { return resizestep(d, 7, 3, 2, -1, window); },
        // clang-format off
        [](ds1t& d) { return fillstep(d, 1, {5, 0, 6, 2}, cellt{{9, 9, 9, 9}}); },
        [](ds1t& d) { return mapsstep(d, 2, 0, {3, 0, 1, 1, 2}, window); },
        [](ds1t& d) { return namesstep(d, {"x", "", "\xE9t\xE9"}, window); },
        [](ds1t& d) { return dragstep(d, 5, 0, 0, 6, 2, true); },
        [](ds1t& d) { return headerstep(d, 1, 200, window); },
        [](ds1t& d) { return mapsstep(d, 2, 0, swaporder(5, 4, 5), window); },
        [](ds1t& d) { return resizestep(d, 1, 1, -6, 0, window); },
    };
    // clang-format on
    for (const auto& step : steps) {
        history.record(step(*ds1));
        states.push_back(saved(*ds1));
        // The history drops a step without effect, and then its steps and the states would no
        // longer pair up.
        ASSERT_FALSE(states.back() == states[states.size() - 2]) << "step " << states.size() - 1 << " changed nothing";
    }
    ASSERT_EQ(history.undoable(), std::size(steps));
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        ASSERT_NE(history.undo(*ds1), nullptr);
        EXPECT_TRUE(saved(*ds1) == states[k - 1]) << "undo to state " << k - 1;
    }
    // With the last step undone there is nothing left, and the history says so with a null
    // pointer.
    EXPECT_EQ(history.undo(*ds1), nullptr);
    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_NE(history.redo(*ds1), nullptr);
        EXPECT_TRUE(saved(*ds1) == states[k]) << "redo to state " << k;
    }
}

// --- typed fields

TEST(TypedText, ReadsWholeNumbersNamingTheField)
{
    // in a dialog's field, spaces may stand around the number
    const std::tuple<field, std::string, int> accepted[] = {
        {field::columns, "64", 64},
        {field::columns, " 1\t", 1},
        {field::columns, "256", 256},
        {field::columns, "007", 7},
        {field::offsetx, "-255", -255},
        {field::offsety, " -3 ", -3},
        {field::offsety, "-0", 0},
        {field::act, "255", 255},
        {field::objmaps, "9", 9},
        {field::floormaps, "19", 19},
        {field::act, std::string(30, '0') + "1", 1},
    };
    for (const auto& [f, text, value] : accepted)
        EXPECT_EQ(typedvalue(f, text), value) << text;
    // Whatever is wrong, be it an empty text, a sign, a letter or a number too long for 64 bits,
    // the message is the same one, naming the field and its range.
    const std::tuple<field, std::string, const char*> refused[] = {
        {field::columns, "", "Columns must be a whole number from 1 to 256"},
        {field::columns, "+7", "Columns must be a whole number from 1 to 256"},
        {field::columns, "-1", "Columns must be a whole number from 1 to 256"},
        {field::act, "-0", "Act must be a whole number from 0 to 255"},
        {field::columns, "0", "Columns must be a whole number from 1 to 256"},
        {field::rows, "257", "Rows must be a whole number from 1 to 256"},
        {field::rows, "x", "Rows must be a whole number from 1 to 256"},
        {field::filetype, "1e3", "File type must be a whole number from 0 to 255"},
        {field::filetype, "99999999999999999999", "File type must be a whole number from 0 to 255"},
        {field::act, "-", "Act must be a whole number from 0 to 255"},
        {field::act, "1 2", "Act must be a whole number from 0 to 255"},
        {field::act, "0x10", "Act must be a whole number from 0 to 255"},
        {field::offsetx, "--1", "Offset X must be a whole number from -255 to 255"},
        {field::offsety, "256", "Offset Y must be a whole number from -255 to 255"},
        {field::objmaps, "10", "Object maps must be a whole number from 0 to 9"},
        {field::floormaps, "\xFF", "Floor maps must be a whole number from 0 to 19"},
    };
    for (const auto& [f, text, message] : refused) {
        try {
            typedvalue(f, text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ds1error& e) {
            EXPECT_EQ(e.code(), ioerr::badvalue);
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
    }
    // as an argument, the number alone
    EXPECT_EQ(typedvalue(field::offsetx, "-3", typedin::argument), -3);
    EXPECT_EQ(typedvalue(field::columns, "64", typedin::argument), 64);
    // The same spaces and tab that a dialog's field allows are refused for an argument.
    for (const char* text : {" 1", "1 ", "\t1", ""})
        EXPECT_THROW(typedvalue(field::columns, text, typedin::argument), ds1error) << text;
}

TEST(TypedText, ReadsAnOrderOfMaps)
{
    // The numbers after the text are the old and the new map count. A text that is empty or blank
    // stands for the order that keeporder gives: 3 old and 5 new maps read as 1,2,3,0,0.
    const std::tuple<std::string, int, int, std::vector<int>> accepted[] = {
        {"1,2,0,3", 3, 4, {1, 2, 0, 3}},
        {" 3 , 3,\t1 ", 3, 3, {3, 3, 1}},
        {"0", 5, 1, {0}},
        {"", 3, 5, {1, 2, 3, 0, 0}},
        {"  ", 3, 1, {1}},
    };
    for (const auto& [text, oldcount, newcount, order] : accepted) {
        EXPECT_EQ(typedorder(text, oldcount, newcount), order) << text;
        // ordertext writes no spaces and always the full list, so only texts already in that form
        // can come back the same.
        if (!text.empty() && text.find(' ') == std::string::npos) {
            EXPECT_EQ(ordertext(order), text);
        }
    }
    EXPECT_EQ(ordertext(keeporder(3, 3)), "1,2,3");
    // An empty place between commas or at either end isn't read as 0, and a space inside a
    // number's place, as in "2 3", doesn't separate numbers. The 100000 commas check that a very
    // long text ends in the ordinary refusal.
    const std::tuple<std::string, int, int> refused[] = {
        // clang-format off
        {"1,2", 3, 3}, {"1,2,3,1", 3, 3}, {"1,,2", 3, 3}, {"1,2,", 3, 3}, {",1,2", 3, 3},
        {"1,2,4", 3, 3}, {"1,-1,2", 3, 3}, {"1;2;3", 3, 3}, {"1,2,x", 3, 3}, {"1, 2 3, 3", 3, 3},
        {std::string(100000, ','), 3, 3}, {"1,+2,3", 3, 3},
    };
    // clang-format on
    for (const auto& [text, oldcount, newcount] : refused) {
        try {
            typedorder(text, oldcount, newcount);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ds1error& e) {
            EXPECT_EQ(e.code(), ioerr::badvalue);
            EXPECT_EQ(std::string(e.what()), "Order must list 3 numbers from 0 to 3, separated by commas") << text;
        }
    }
    // as an argument, the numbers alone
    EXPECT_EQ(typedorder("3,0,1", 3, 3, typedin::argument), (std::vector<int>{3, 0, 1}));
    // An empty argument still means the default order, but a lone space, which a field takes as
    // empty, is refused below.
    EXPECT_EQ(typedorder("", 3, 2, typedin::argument), (std::vector<int>{1, 2}));
    for (const char* text : {"3, 0,1", "3,0,1 ", " "})
        EXPECT_THROW(typedorder(text, 3, 3, typedin::argument), ds1error) << text;
}

}  // namespace
