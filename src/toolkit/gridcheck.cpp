/*
 * Passes each input on to a grid and its look and checks the outcome against a small model of its
 * own: the buttons held, the drag, the pointer's cell and the events due. An input runs begin,
 * takes a snapshot with now, calls the grid, whose callbacks record what ran, then compares and
 * ends in invariants. The first mismatch is kept as text in problem_ together with the input that
 * led to it. The model carries over from one input to the next, so the grid's inputs have to come
 * through here for the two to agree.
 */
#include "gridcheck.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* name(gridbutton b)
{
    return b == gridbutton::left ? "left" : b == gridbutton::right ? "right" : "middle";
}

const char* name(gridevent e)
{
    switch (e) {
    case gridevent::mousedown:
        return "OnMouseDown";
    case gridevent::click:
        return "OnClick";
    case gridevent::mouseup:
        return "OnMouseUp";
    case gridevent::dblclick:
        break;
    }
    return "OnDblClick";
}

// The button's place in the masks pressed_, shifted_ and forgotten_, which hold a state for each
// button by itself.
unsigned bit(gridbutton b)
{
    return 1u << unsigned(b);
}

// Whether a tick moved a position one cell towards the pointer's side.
bool towards(int pointer, int size, int from, int to, int last)
{
    // At the edge the position has to stay: from 0, max(0, -1) is 0 again.
    if (pointer < 0)
        return to == std::max(0, from - 1);
    // The callers give as size the extent of the cells shown, so a pointer at size is already past
    // the last of them.
    if (pointer >= size)
        return to == std::min(last, from + 1);
    return to == from;
}

}  // namespace

// Takes over the grid's callbacks; who else wants them sets onfire, onpointed or onlost. The
// lambdas hold this, so the object has to stay where it is as long as the grid may call them.
gridcheck::gridcheck(gridstate& grid) : grid_(grid), look_(grid)
{
    grid_.fire = [this](gridevent e) {
        events_.push_back(e);
        // Shifted() has to be false again once the events are over, so it can only be compared
        // here, while one runs. The flag carries the result to invariants.
        if (grid_.Shifted() != shiftedevents_)
            shiftedwrong_ = true;
        // button_ is set by press and release alone; for the other inputs it is null and Button()
        // is not compared.
        if (button_ && grid_.Button() != *button_)
            buttonwrong_ = true;
        if (onfire)
            onfire(e);
    };
    grid_.pointed = [this] {
        ++pointed_;
        // begin empties events_, so whatever is in it here was fired by the same input.
        if (!events_.empty())
            fail("pointed ran after the input's events");
        if (onpointed)
            onpointed();
    };
    grid_.lost = [this] {
        ++lost_;
        if (onlost)
            onlost();
    };
    grid_.timer = [this](bool on) { timer_ = on; };
    grid_.focus = [this] { focused_ = true; };
    invariants();
}

// The state before an input, with the selection's far corner worked out: on each axis it is the
// edge farther from the current cell. For columns 2 to 5, a current column of 2 gives 0 <= 3 and
// so 5, while 5 gives 3 <= 0, which fails, and so 2. At equal distance the right or bottom edge is
// taken.
gridcheck::snapshot gridcheck::now() const
{
    const gridstate::area sel = grid_.Selection();
    const int col = grid_.Col(), row = grid_.Row();
    return {grid_.ColCount(),
            grid_.RowCount(),
            col,
            row,
            grid_.LeftCol(),
            grid_.TopRow(),
            grid_.Pitch(),
            sel,
            col - sel.left <= sel.right - col ? sel.right : sel.left,
            row - sel.top <= sel.bottom - row ? sel.bottom : sel.top};
}

// Clears what the callbacks record, so it has to run before the grid is called. pressed_,
// dragging_, pointer_ and the rest of the model stay, since they span several inputs.
void gridcheck::begin(const char* input, std::initializer_list<int> args, const char* first)
{
    input_ = {input, first, {}, 0};
    // The inputs here give two numbers at most; one that gives more needs the room for them in
    // args.
    for (int a : args)
        input_.args[input_.count++] = a;
    events_.clear();
    focused_ = false;
    shiftedevents_ = false;
    shiftedwrong_ = false;
    pointed_ = 0;
    lost_ = 0;
    button_ = nullptr;
    buttonwrong_ = false;
}

// Runs after the grid has handled the input but reckons the cell from the view before it, since a
// release may scroll another cell under the pointer.
void gridcheck::expectpointer(const snapshot& before, int x, int y)
{
    // Division rounded down, where plain int division would put x = -1 in column 0. With n = 8, -1
    // gives -((1 + 7) / 8) = -1 and -9 gives -((9 + 7) / 8) = -2. The wider type keeps the
    // negation of the smallest int in range.
    const auto down = [](int a, int n) { return a >= 0 ? a / n : -int((-(long long)a + n - 1) / n); };
    pointer want;
    want.col = before.leftcol + down(x, before.pitch);
    want.row = before.toprow + down(y, before.pitch);
    want.on =
        x >= 0 && y >= 0 && x < grid_.Width() && y < grid_.Height() && want.col < before.cols && want.row < before.rows;
    expect(grid_.PointerCol() == want.col && grid_.PointerRow() == want.row && grid_.Pointing() == want.on,
           "the pointer's cell is not the one under it");
    expect(pointed_ == (want == pointer_ ? 0 : 1),
           "pointed did not run once for a new cell of the pointer, or ran for none");
    // Stored last, because the check above compares with the pointer as the input before left it.
    pointer_ = want;
}

void gridcheck::fail(const std::string& what)
{
    // A later problem does not replace the first, so checks that others rest on belong ahead of
    // them.
    if (!problem_.empty())
        return;
    // "press(left, 3, 4): ..."
    problem_ = input_.name;
    problem_ += '(';
    // first is the button's name, given by press and release; its comma is left out when no
    // numbers follow.
    if (input_.first)
        problem_ += std::string(input_.first) + (input_.count ? ", " : "");
    for (int k = 0; k < input_.count; ++k)
        problem_ += (k ? ", " : "") + std::to_string(input_.args[k]);
    problem_ += "): " + what;
}

// Number and order both count, as std::equal with both ends also fails on different lengths. An
// empty list therefore demands that nothing fired, and a stray click then reads "fired OnClick
// where the order is nothing".
void gridcheck::expectevents(std::initializer_list<gridevent> events)
{
    if (std::equal(events_.begin(), events_.end(), events.begin(), events.end()))
        return;
    std::string t = "fired";
    for (gridevent e : events_)
        t += std::string(" ") + name(e);
    t += events_.empty() ? " nothing" : "";
    t += " where the order is";
    for (gridevent e : events)
        t += std::string(" ") + name(e);
    fail(t + (events.size() == 0 ? " nothing" : ""));
}

bool gridcheck::currentinview() const
{
    return inview(grid_.Col(), grid_.Row());
}

// Counts whole cells only, so one cut off by the window's edge is out of view. In a window smaller
// than a cell FullCols() and FullRows() are still 1, and the first cell counts as in view.
bool gridcheck::inview(int col, int row) const
{
    return col >= grid_.LeftCol() && col - grid_.LeftCol() < grid_.FullCols() && row >= grid_.TopRow() &&
           row - grid_.TopRow() < grid_.FullRows();
}

bool gridcheck::alone() const
{
    return grid_.Selection() == gridstate::area{grid_.Col(), grid_.Row(), grid_.Col(), grid_.Row()};
}

// Whether the selection spans exactly the current cell and the one given, as opposite corners in
// either order. A current cell of (5, 2) and a given one of (3, 4) want columns 3 to 5 and rows 2
// to 4.
bool gridcheck::between(int col, int row) const
{
    const int c = grid_.Col(), r = grid_.Row();
    return grid_.Selection() == gridstate::area{std::min(c, col), std::min(r, row), std::max(c, col), std::max(r, row)};
}

// What holds after every input.
void gridcheck::invariants()
{
    const gridstate& g = grid_;
    expect(g.ColCount() >= 1 && g.RowCount() >= 1, "fewer than 1 column or row");
    expect(g.Col() >= 0 && g.Col() < g.ColCount(), "the current column is outside the grid");
    expect(g.Row() >= 0 && g.Row() < g.RowCount(), "the current row is outside the grid");
    expect(g.Width() >= 0 && g.Height() >= 0, "a negative size");
    expect(g.FullCols() >= 1 && g.FullRows() >= 1, "fewer than 1 full column or row");
    expect(g.MaxLeftCol() >= 0 && g.MaxLeftCol() == std::max(0, g.ColCount() - g.FullCols()),
           "MaxLeftCol is not ColCount less the full columns");
    expect(g.MaxTopRow() >= 0 && g.MaxTopRow() == std::max(0, g.RowCount() - g.FullRows()),
           "MaxTopRow is not RowCount less the full rows");
    expect(g.LeftCol() >= 0 && g.LeftCol() <= g.MaxLeftCol(), "LeftCol is outside its range");
    expect(g.TopRow() >= 0 && g.TopRow() <= g.MaxTopRow(), "TopRow is outside its range");
    // This holds one way only: a drag with the timer off is accepted. The callers have to bring
    // dragging_ up to date before they come here.
    expect(!timer_ || dragging_, "the timer runs without a left drag");
    expect(std::find(gridlook::steps.begin(), gridlook::steps.end(), g.Pitch()) != gridlook::steps.end(),
           "the cell size is not one of the steps");
    // The + 1 lets the last cell lack its final pixel: at a pitch of 8 a width of 39 gives 40 / 8
    // = 5 full columns, and 38 gives 4.
    expect(g.FullCols() == std::max(1, (g.Width() + 1) / g.Pitch()) &&
               g.FullRows() == std::max(1, (g.Height() + 1) / g.Pitch()),
           "the full columns or rows are not what fits at the cell size");
    // From detailpitch on, a pixel of each cell's pitch goes to the line, so a pitch of 8 leaves a
    // square of 7; below that the square fills the pitch.
    expect(look_.Detailed() == (g.Pitch() >= gridlook::detailpitch) &&
               look_.CellSize() == (look_.Detailed() ? g.Pitch() - 1 : g.Pitch()),
           "letters and lines do not show from 8 pixels a cell on, or the cells' squares are not the rest");
    const gridstate::area sel = g.Selection();
    expect(sel.left >= 0 && sel.left <= sel.right && sel.right < g.ColCount() && sel.top >= 0 &&
               sel.top <= sel.bottom && sel.bottom < g.RowCount(),
           "the selection is not a rectangle inside the grid");
    expect(sel.contains(g.Col(), g.Row()), "the selection does not hold the current cell");
    expect(!g.Shifted(), "Shifted() after the events");
    expect(!shiftedwrong_, "an event's Shifted() is not whether its press was made with Shift held");
    expect(!buttonwrong_, "an event's Button() is not the button pressed or released");
    // pressselects has to store its new value before it calls this, or the change it asked for
    // would be reported here.
    expect(g.PressSelects() == pressselects_, "PressSelects changed by itself");
}

void gridcheck::ColCount(int count)
{
    begin("ColCount", {count});
    const snapshot before = now();
    grid_.ColCount(count);
    // The cut is reckoned with the grid's new count, which the next check then holds to the count
    // given. With 6 columns left, a selection of columns 2 to 9 becomes 2 to 5, and one of 7 to 9
    // becomes column 5 alone.
    expect(grid_.Selection() == gridstate::area{std::min(before.sel.left, grid_.ColCount() - 1), before.sel.top,
                                                std::min(before.sel.right, grid_.ColCount() - 1), before.sel.bottom},
           "the selection is not the one before, cut at the new size");
    expect(grid_.ColCount() == std::clamp(count, 1, gridstate::maxcount),
           "ColCount is not the count given (from 1 to maxcount)");
    expectevents({});
    invariants();
}

void gridcheck::RowCount(int count)
{
    begin("RowCount", {count});
    const snapshot before = now();
    grid_.RowCount(count);
    // Only the rows are cut; the columns have to be exactly those before.
    expect(grid_.Selection() == gridstate::area{before.sel.left, std::min(before.sel.top, grid_.RowCount() - 1),
                                                before.sel.right, std::min(before.sel.bottom, grid_.RowCount() - 1)},
           "the selection is not the one before, cut at the new size");
    expect(grid_.RowCount() == std::clamp(count, 1, gridstate::maxcount),
           "RowCount is not the count given (from 1 to maxcount)");
    expectevents({});
    invariants();
}

void gridcheck::resize(int width, int height)
{
    begin("resize", {width, height});
    const snapshot before = now();
    // Read before the call, since a current cell that was already scrolled out of view may stay
    // out. Only one that was in view has to be kept there.
    const bool shown = currentinview();
    grid_.resize(width, height);
    expect(grid_.Selection() == before.sel, "resizing changed the selection");
    expect(!shown || currentinview(), "resizing left the current cell out of view");
    expect(grid_.Width() == std::clamp(width, 0, gridstate::maxsize) &&
               grid_.Height() == std::clamp(height, 0, gridstate::maxsize),
           "the size is not the one given (from 0 to maxsize)");
    expectevents({});
    invariants();
}

void gridcheck::scroll(int leftcol, int toprow)
{
    begin("scroll", {leftcol, toprow});
    const snapshot before = now();
    grid_.scroll(leftcol, toprow);
    // The view may leave the current cell behind, so currentinview is not asked for here, unlike
    // after select.
    expect(grid_.LeftCol() == std::clamp(leftcol, 0, grid_.MaxLeftCol()) &&
               grid_.TopRow() == std::clamp(toprow, 0, grid_.MaxTopRow()),
           "the view is not the one asked for, within its range");
    expect(grid_.Col() == before.col && grid_.Row() == before.row, "scrolling moved the current cell");
    expect(grid_.Selection() == before.sel, "scrolling changed the selection");
    expectevents({});
    invariants();
}

void gridcheck::select(int col, int row)
{
    begin("select", {col, row});
    grid_.select(col, row);
    expect(grid_.Col() == std::clamp(col, 0, grid_.ColCount() - 1) &&
               grid_.Row() == std::clamp(row, 0, grid_.RowCount() - 1),
           "the program's choice is not the current cell, kept inside the grid");
    expect(currentinview(), "the program's choice is out of view");
    expect(alone(), "the program's choice of the current cell left other cells selected");
    // The program's own choice fires nothing, where a key that moves the current cell fires
    // OnClick.
    expectevents({});
    invariants();
}

void gridcheck::press(gridbutton button, int x, int y, bool doubleclick, bool shift, bool ctrl)
{
    // The double press and Shift show in the input's name, since the numbers hold only the place.
    begin(doubleclick ? (shift ? "shiftdoublepress" : "doublepress") : (shift ? "shiftpress" : "press"), {x, y},
          name(button));
    const snapshot before = now();
    int col = -1, row = -1;
    // Asked before the press, so that the cell is the one in the view that was pressed on.
    const bool oncell = grid_.cellat(x, y, col, row);
    // This and button_ have to be set before the call, because the fire callback compares with
    // them while the events run.
    shiftedevents_ = shift;
    button_ = &button;
    grid_.press(button, x, y, doubleclick, shift, ctrl);
    expect(!grid_.Ctrled(), "Ctrled() after the press's events");
    expectpointer(before, x, y);
    pressed_ |= bit(button);
    // A new press of the button ends the wait for the release of a forgotten one, so its next
    // release has to fire again.
    forgotten_ &= ~bit(button);
    shifted_ = shift ? shifted_ | bit(button) : shifted_ & ~bit(button);
    // Kept until the left release, which then has to end with OnDblClick. A double press off the
    // cells does not count as one.
    if (button == gridbutton::left)
        doubleclick_ = doubleclick && oncell;
    expectevents({gridevent::mousedown});
    expect(grid_.LeftCol() == before.leftcol && grid_.TopRow() == before.toprow, "a press moved the view");
    // Only a single left press on a cell, with PressSelects on, starts a drag; any other press has
    // to leave the current cell and the selection as they were.
    if (button == gridbutton::left && !doubleclick && oncell && pressselects_) {
        dragging_ = true;
        extending_ = shift;
        // tick gets no place of its own, so the pointer's last one is kept for it here and in
        // move.
        pointerx_ = x;
        pointery_ = y;
        expect(focused_, "a left press on a cell did not take the focus");
        if (shift) {
            expect(grid_.Col() == before.col && grid_.Row() == before.row, "a Shift press moved the current cell");
            expect(between(col, row), "a Shift press did not select from the current cell to its cell");
        } else {
            expect(grid_.Col() == col && grid_.Row() == row, "a left press did not make its cell current");
            expect(alone(), "a left press left other cells selected");
        }
    } else {
        expect(grid_.Col() == before.col && grid_.Row() == before.row,
               "a press off the cells, or one that points, moved the current cell");
        expect(grid_.Selection() == before.sel, "a press off the cells, or one that points, changed the selection");
        if (button == gridbutton::left && !doubleclick && oncell)
            expect(focused_, "a left press that points did not take the focus");
    }
    invariants();
}

void gridcheck::move(int x, int y)
{
    begin("move", {x, y});
    const snapshot before = now();
    grid_.move(x, y);
    expectpointer(before, x, y);
    expectevents({});
    if (!dragging_) {
        expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
                   grid_.TopRow() == before.toprow && grid_.Selection() == before.sel,
               "a move without a drag changed the grid");
    } else {
        // Kept even when the place is outside the window, as tick takes its direction from that.
        pointerx_ = x;
        pointery_ = y;
        // over a fully visible cell, that cell is current (or, with Shift,
        // the selection's far corner)
        const int shown = std::min(before.cols - before.leftcol, grid_.FullCols());
        const int shownrows = std::min(before.rows - before.toprow, grid_.FullRows());
        // A cell shown only in part counts as off the cells, where the selection has to wait for a
        // tick. The signs are tested first, since -1 / 8 is 0 and would pass for the first column.
        const bool overcell = x >= 0 && y >= 0 && x / before.pitch < shown && y / before.pitch < shownrows;
        const int col = before.leftcol + x / before.pitch, row = before.toprow + y / before.pitch;
        if (extending_) {
            expect(grid_.Col() == before.col && grid_.Row() == before.row, "a Shift drag moved the current cell");
            if (overcell)
                expect(between(col, row), "the selection does not follow the pointer");
            else
                expect(grid_.Selection() == before.sel, "a Shift drag off the cells changed the selection");
        } else {
            if (overcell) {
                expect(grid_.Col() == col && grid_.Row() == row, "the current cell does not follow the pointer");
                expect(alone(), "the current cell followed the pointer and left other cells selected");
            } else {
                expect(grid_.Selection() == before.sel, "a drag off the cells changed the selection");
            }
        }
    }
    invariants();
}

void gridcheck::tick()
{
    begin("tick", {});
    const snapshot before = now();
    grid_.tick();
    expectevents({});
    // A tick may come without a drag; it then has to find or leave the timer stopped.
    if (!dragging_) {
        expect(!timer_, "a tick without a drag left the timer running");
        expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.Selection() == before.sel,
               "a tick without a drag moved the current cell or the selection");
    } else {
        // one cell at most towards the side where the pointer is
        const int width = std::min(before.cols - before.leftcol, grid_.FullCols()) * before.pitch;
        // The extents end at the last whole cell shown and not at the window's edge. With 3 rows
        // left at a pitch of 8 the height is 24, so in a window 60 high a pointer at y = 30 is
        // already below the cells and has to move the row on, unless it is the last.
        const int height = std::min(before.rows - before.toprow, grid_.FullRows()) * before.pitch;
        if (extending_) {
            const gridstate::area sel = grid_.Selection();
            // The far corner is the edge that the current cell is not on. between, further down,
            // makes sure that the current cell really is the opposite corner.
            const int farcol = grid_.Col() == sel.left ? sel.right : sel.left;
            const int farrow = grid_.Row() == sel.top ? sel.bottom : sel.top;
            expect(grid_.Col() == before.col && grid_.Row() == before.row,
                   "a tick of a Shift drag moved the current cell");
            // Each axis is judged by itself, so a pointer past a corner moves both. An axis on
            // which the pointer lies within the cells has to stay.
            expect(towards(pointerx_, width, before.farcol, farcol, before.cols - 1) &&
                       towards(pointery_, height, before.farrow, farrow, before.rows - 1) && between(farcol, farrow),
                   "a tick did not move the selection's far corner one cell towards the pointer");
            expect(inview(farcol, farrow), "the selection's far corner is out of view after a tick");
        } else {
            expect(towards(pointerx_, width, before.col, grid_.Col(), before.cols - 1) &&
                       towards(pointery_, height, before.row, grid_.Row(), before.rows - 1),
                   "a tick did not move the current cell one cell towards the pointer");
            expect(currentinview(), "the current cell is out of view after a tick");
            expect(alone(), "a tick left other cells selected");
        }
    }
    invariants();
}

void gridcheck::release(gridbutton button, int x, int y)
{
    begin("release", {x, y}, name(button));
    const snapshot before = now();
    int col = -1, row = -1;
    // The cell is taken before the call, since the release may scroll the view to its cell.
    const bool oncell = grid_.cellat(x, y, col, row);
    const bool over = x >= 0 && y >= 0 && x < grid_.Width() && y < grid_.Height();
    // What is known of the press is read out here, because the masks are cleared below before the
    // choice of the events due.
    const bool pressedhere = pressed_ & bit(button);
    // Shift counts as it was at the press, whatever it is at the release.
    shiftedevents_ = shifted_ & bit(button);
    const bool doubleclick = button == gridbutton::left && doubleclick_;
    const bool forgotten = forgotten_ & bit(button);
    button_ = &button;
    grid_.release(button, x, y);
    expectpointer(before, x, y);
    pressed_ &= ~bit(button);
    shifted_ &= ~bit(button);
    forgotten_ &= ~bit(button);
    if (button == gridbutton::left)
        doubleclick_ = false;
    // The grid dropped this press in cancel or in a change of PressSelects, so its release has to
    // be silent. A release for which no press is known is another case: it falls to the last
    // branch and has to fire OnMouseUp.
    if (forgotten) {
        // the end of a press that the grid forgot when it lost the mouse
        expectevents({});
        expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
                   grid_.TopRow() == before.toprow && grid_.Selection() == before.sel,
               "the release of a press forgotten changed the grid");
    } else if (button == gridbutton::left && dragging_) {
        dragging_ = false;
        // A double press starts no drag itself, but it does not end one either. Both are set when
        // it comes while an earlier left press is still held.
        if (doubleclick)
            expectevents({gridevent::click, gridevent::mouseup, gridevent::dblclick});
        else
            expectevents({gridevent::click, gridevent::mouseup});
        expect(!timer_, "the timer runs after the left release");
        if (extending_) {
            extending_ = false;
            // Off the cells there is no cell to select up to, so the far corner has to stay where
            // it was before the release.
            if (!oncell) {
                col = before.farcol;
                row = before.farrow;
            }
            expect(grid_.Col() == before.col && grid_.Row() == before.row,
                   "the release of a Shift press moved the current cell");
            expect(between(col, row), "the release of a Shift press did not select up to its cell");
            expect(inview(col, row), "the selection's far corner is out of view after the left release");
        } else {
            if (oncell)
                expect(grid_.Col() == col && grid_.Row() == row, "the left release did not make its cell current");
            else
                expect(grid_.Col() == before.col && grid_.Row() == before.row,
                       "a left release off the cells moved the current cell");
            expect(currentinview(), "the current cell is out of view after the left release");
            expect(alone(), "the left release left other cells selected");
        }
    } else {
        // The right or middle button, pressed in the grid and let go outside its area, fires
        // nothing. The left button fires OnMouseUp even there.
        if (pressedhere && button != gridbutton::left && !over)
            expectevents({});
        else if (doubleclick)
            expectevents({gridevent::mouseup, gridevent::dblclick});
        else
            expectevents({gridevent::mouseup});
        expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
                   grid_.TopRow() == before.toprow && grid_.Selection() == before.sel,
               "a release without a drag changed the grid");
    }
    invariants();
}

void gridcheck::key(gridkey key, bool ctrl, bool shift)
{
    // The key shows in the text as the number of its gridkey value.
    begin(shift ? (ctrl ? "ctrlshiftkey" : "shiftkey") : (ctrl ? "ctrlkey" : "key"), {int(key)});
    const snapshot before = now();
    grid_.key(key, ctrl, shift);
    if (shift) {
        // the current cell stays; the far corner moves and comes into view
        expectevents({});
        const gridstate::area sel = grid_.Selection();
        const int c = grid_.Col(), r = grid_.Row();
        expect(c == before.col && r == before.row, "a Shift key moved the current cell");
        // The far corner below is found from the edge that the current cell is on, so this comes
        // before the checks that use it.
        expect((sel.left == c || sel.right == c) && (sel.top == r || sel.bottom == r),
               "after a Shift key the current cell is not a corner of the selection");
        const int farcol = c == sel.left ? sel.right : sel.left, farrow = r == sel.top ? sel.bottom : sel.top;
        expect(inview(farcol, farrow), "the selection's far corner is out of view after a Shift key");
        // Both are 0 for keys other than the arrows, which leaves those with the checks above
        // alone, as Ctrl does. At the edge the corner stays: a far column of 0 with dx = -1 is
        // clamped back to 0.
        const int dx = key == gridkey::left ? -1 : key == gridkey::right ? 1 : 0;
        const int dy = key == gridkey::up ? -1 : key == gridkey::down ? 1 : 0;
        if (!ctrl && (dx || dy))
            expect(farcol == std::clamp(before.farcol + dx, 0, before.cols - 1) &&
                       farrow == std::clamp(before.farrow + dy, 0, before.rows - 1),
                   "a Shift arrow did not move the selection's far corner one cell");
    } else {
        // A key that cannot move the current cell, such as an arrow at the edge, fires nothing,
        // but it still has to reduce the selection to that cell.
        const bool moved = grid_.Col() != before.col || grid_.Row() != before.row;
        if (moved)
            expectevents({gridevent::click});
        else
            expectevents({});
        if (moved)
            expect(currentinview(), "the current cell is out of view after a key");
        expect(alone(), "a key left other cells selected");
    }
    invariants();
}

void gridcheck::wheel(int delta)
{
    begin("wheel", {delta});
    const snapshot before = now();
    grid_.wheel(delta);
    // one row a notch, each move with its OnClick
    const int rows = std::abs(grid_.Row() - before.row);
    expect(grid_.Col() == before.col, "the wheel moved the current column");
    // The number of events has to match the distance: from row 4 to row 7 exactly three clicks are
    // due, and without a move none.
    expect(std::size_t(rows) == events_.size() &&
               std::all_of(events_.begin(), events_.end(), [](gridevent e) { return e == gridevent::click; }),
           "the wheel fired other than one OnClick a row moved");
    // Without a move a larger selection stays, unlike after a key, which reduces it either way.
    if (rows) {
        expect(currentinview(), "the current cell is out of view after the wheel");
        expect(alone(), "the wheel moved the current cell and left other cells selected");
    } else {
        expect(grid_.Selection() == before.sel, "the wheel changed the selection without a move");
    }
    invariants();
}

// The mouse lost: every press held is forgotten, the drag ends without an
// event and the timer stops; the cells, the selection and the view stay.
void gridcheck::cancel()
{
    begin("cancel", {});
    const snapshot before = now();
    grid_.cancel();
    // Comes after the grid's call, whose lost it counts, and before invariants, which from then on
    // accepts no running timer.
    forget();
    expectevents({});
    expect(!timer_, "the timer runs after the mouse was lost");
    expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
               grid_.TopRow() == before.toprow && grid_.Selection() == before.sel,
           "losing the mouse changed the grid");
    invariants();
}

// Takes the model through the loss of the presses held, for cancel and pressselects alike. The
// buttons move from pressed_ to forgotten_, so that release expects no events when they come up
// later.
void gridcheck::forget()
{
    // lost runs once however many buttons are held. This has to be checked while pressed_ still
    // has them.
    expect(lost_ == (pressed_ ? 1 : 0), "lost did not run once for a press held, or ran without one");
    // Added to the mask, so that a press forgotten earlier and not yet released stays in it.
    forgotten_ |= pressed_;
    pressed_ = 0;
    shifted_ = 0;
    doubleclick_ = false;
    dragging_ = false;
    extending_ = false;
}

// The presses held and the drag are left alone here: a drag goes on while the pointer is outside.
void gridcheck::leave()
{
    begin("leave", {});
    const snapshot before = now();
    grid_.leave();
    expect(!grid_.Pointing() && grid_.PointerCol() == pointer_.col && grid_.PointerRow() == pointer_.row,
           "the pointer is on a cell, or its cell moved, after it left");
    // A pointer that was already off the cells leaves without a call.
    expect(pointed_ == (pointer_.on ? 1 : 0), "pointed did not run once as the pointer left the cells");
    pointer_.on = false;
    expectevents({});
    expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
               grid_.TopRow() == before.toprow && grid_.Selection() == before.sel,
           "the pointer leaving changed the grid");
    invariants();
}

// A change of what a left press does forgets the presses held, as the
// mouse lost does; the cells, the selection and the view stay.
void gridcheck::pressselects(bool on)
{
    begin("pressselects", {on});
    const snapshot before = now();
    // Compared before the call: setting the value it already has must not drop a press that is
    // held, nor run lost.
    const bool change = on != pressselects_;
    grid_.PressSelects(on);
    if (change)
        forget();
    else
        expect(lost_ == 0, "lost ran without a change");
    pressselects_ = on;
    expectevents({});
    expect(!change || !timer_, "the timer runs after a change of what a press does");
    expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
               grid_.TopRow() == before.toprow && grid_.Selection() == before.sel,
           "a change of what a press does changed the grid");
    invariants();
}

void gridcheck::selectarea(const gridstate::area& cells)
{
    // The text names only the first corner given, not the whole area.
    begin("selectarea", {cells.left, cells.top});
    const snapshot before = now();
    grid_.selectarea(cells);
    expectevents({});
    // the rectangle, in any order of its corners, inside the grid and
    // grown to hold the current cell
    auto inside = [](int a, int b, int last, int keep, bool low) {
        // One edge of the area wanted: the corners are put in order, cut to the grid and widened
        // to the current cell. For columns 7 to 3 with a last column of 5 and a current one of 1,
        // the low edge goes from 3 to 1 and the high edge from 7 to 5.
        const int v = std::clamp(low ? std::min(a, b) : std::max(a, b), 0, last);
        return low ? std::min(v, keep) : std::max(v, keep);
    };
    const int lastcol = before.cols - 1, lastrow = before.rows - 1;
    const gridstate::area want{inside(cells.left, cells.right, lastcol, before.col, true),
                               inside(cells.top, cells.bottom, lastrow, before.row, true),
                               inside(cells.left, cells.right, lastcol, before.col, false),
                               inside(cells.top, cells.bottom, lastrow, before.row, false)};
    expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
               grid_.TopRow() == before.toprow,
           "selecting an area moved the current cell or the view");
    expect(grid_.Selection() == want,
           "the selection is not the area asked for, inside the grid, with the current cell");
    invariants();
}

// Zoom leaves the current cell, the selection, the drag, the timer and the
// events alone; after a new cell size the current cell is in view, and
// without one nothing changes.
void gridcheck::expectzoom(const snapshot& before, int pitch, int wantpitch)
{
    // pitch is the size after the call and wantpitch the one that the caller worked out from the
    // state before.
    expect(pitch == wantpitch, "the cell size is not the step asked for");
    expectevents({});
    expect(grid_.Col() == before.col && grid_.Row() == before.row, "zoom moved the current cell");
    expect(grid_.Selection() == before.sel, "zoom or the colour view changed the selection");
    if (pitch != before.pitch)
        expect(currentinview(), "the current cell is out of view after zoom");
    else
        expect(grid_.LeftCol() == before.leftcol && grid_.TopRow() == before.toprow,
               "zoom without a new cell size moved the view");
    invariants();
}

namespace {

// The step after pitch in the direction given, or pitch at the end.
int stepfrom(int pitch, int direction)
{
    const auto& s = gridlook::steps;
    const auto at = std::find(s.begin(), s.end(), pitch);
    // A pitch that is not a step, the last step going up and the first going down give the pitch
    // back, since the access below would fall outside the steps.
    if (at == s.end() || (direction > 0 && at + 1 == s.end()) || (direction < 0 && at == s.begin()))
        return pitch;
    return *(at + direction);
}

}  // namespace

void gridcheck::zoomin()
{
    begin("zoomin", {});
    const snapshot before = now();
    look_.zoomin();
    // At the largest step this wants the same pitch again, and expectzoom then also demands that
    // the view has not moved.
    expectzoom(before, grid_.Pitch(), stepfrom(before.pitch, 1));
}

void gridcheck::zoomout()
{
    begin("zoomout", {});
    const snapshot before = now();
    look_.zoomout();
    expectzoom(before, grid_.Pitch(), stepfrom(before.pitch, -1));
}

void gridcheck::actualsize()
{
    begin("actualsize", {});
    const snapshot before = now();
    look_.actualsize();
    expectzoom(before, grid_.Pitch(), gridlook::actualpitch);
}

void gridcheck::zoomwheel(int delta)
{
    begin("zoomwheel", {delta});
    const snapshot before = now();
    look_.zoomwheel(delta);
    // towards the side of the turn, a step a notch at most (the rest of an
    // earlier turn may add one)
    const auto& s = gridlook::steps;
    // The distance in steps, as the difference of two places in the list, positive when the cells
    // grew.
    const long long moved = (std::find(s.begin(), s.end(), grid_.Pitch()) - s.begin()) -
                            (std::find(s.begin(), s.end(), before.pitch) - s.begin());
    expect(moved == 0 || (moved > 0) == (delta > 0), "the wheel zoomed against its turn");
    // A turn of 60 may move 60 / 120 + 1 = 1 step, when a rest from before completes the notch;
    // one of 240 may move 3. The wider type keeps the absolute value of the smallest int in range.
    expect(std::abs(moved) <= std::abs((long long)delta) / 120 + 1, "the wheel zoomed more steps than notches");
    // The size is given as its own wish, so that comparison holds by itself: the rest of earlier
    // turns is not known here, and the two checks above bound the step instead.
    expectzoom(before, grid_.Pitch(), grid_.Pitch());
}

void gridcheck::colours(bool on)
{
    begin("colours", {on});
    const snapshot before = now();
    look_.Colours(on);
    expect(look_.Colours() == on, "the colour view is not as asked");
    // The pitch wanted is the one before, so switching the colours has to leave the cell size and
    // the view alone.
    expectzoom(before, grid_.Pitch(), before.pitch);
}
