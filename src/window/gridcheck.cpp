/*
 * Drives a grid through its inputs and checks each result against a small model of its own. An
 * input method notes its name and arguments with begin, copies the state where the old one
 * matters, passes the input on and compares cell, view and events with what it works out itself;
 * invariants then checks what must hold at any time. The grid's callbacks fill events_, timer_ and
 * focused_ meanwhile. The drag, the buttons down and the last pointer place carry over from one
 * input to the next, so the grid must get its mouse input through here for the model to stay in
 * step.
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
    return e == gridevent::mousedown ? "OnMouseDown" : e == gridevent::click ? "OnClick" : "OnMouseUp";
}

// A bit of its own for each button, so that pressed_ can hold several buttons down at once.
unsigned bit(gridbutton b)
{
    return 1u << unsigned(b);
}

}  // namespace

gridcheck::gridcheck(gridstate& grid) : grid_(grid), look_(grid)
{
    // The callbacks hold this, so the checker must stay at its address for as long as the grid can
    // call them. They only record; the checks read the record once the input has returned.
    grid_.fire = [this](gridevent e) { events_.push_back(e); };
    grid_.timer = [this](bool on) { timer_ = on; };
    grid_.focus = [this] { focused_ = true; };
    invariants();
}

// Taken before an input is passed on, since afterwards the grid holds only the new cell, view and
// cell size.
gridcheck::snapshot gridcheck::now() const
{
    return {grid_.ColCount(), grid_.RowCount(), grid_.Col(), grid_.Row(), grid_.LeftCol(), grid_.TopRow(),
            grid_.Pitch()};
}

void gridcheck::begin(const char* input, std::initializer_list<int> args, const char* first)
{
    input_ = {input, first, {}, 0};
    for (int a : args)
        input_.args[input_.count++] = a;
    // Events and focus count for one input alone. timer_, dragging_ and pressed_ stay as they are,
    // because a drag spans several inputs.
    events_.clear();
    focused_ = false;
}

void gridcheck::fail(const std::string& what)
{
    // The first problem is kept and later ones are dropped, as they may only follow from it. So
    // the checks closest to an input come before the general invariants.
    if (!problem_.empty())
        return;
    // "press(left, 3, 4): ..."
    problem_ = input_.name;
    problem_ += '(';
    // The comma follows the button's name only if numbers come after it; an input without
    // arguments reads "tick(): ...".
    if (input_.first)
        problem_ += std::string(input_.first) + (input_.count ? ", " : "");
    for (int k = 0; k < input_.count; ++k)
        problem_ += (k ? ", " : "") + std::to_string(input_.args[k]);
    problem_ += "): " + what;
}

void gridcheck::expectevents(std::initializer_list<gridevent> events)
{
    // Number and order must both match: a missing, extra or swapped event fails. The text then
    // lists both sides, such as "fired nothing where the order is OnClick".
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
    // Only fully visible cells count as in view. With LeftCol 2 and 3 full columns, columns 2 to 4
    // pass, and a column partly shown at the edge does not.
    return grid_.Col() >= grid_.LeftCol() && grid_.Col() - grid_.LeftCol() < grid_.FullCols() &&
           grid_.Row() >= grid_.TopRow() && grid_.Row() - grid_.TopRow() < grid_.FullRows();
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
    // With 10 columns and 4 full ones the view starts at column 6 at most, which shows 6 to 9.
    // When all the columns fit, the limit is 0, not negative.
    expect(g.MaxLeftCol() >= 0 && g.MaxLeftCol() == std::max(0, g.ColCount() - g.FullCols()),
           "MaxLeftCol is not ColCount less the full columns");
    expect(g.MaxTopRow() >= 0 && g.MaxTopRow() == std::max(0, g.RowCount() - g.FullRows()),
           "MaxTopRow is not RowCount less the full rows");
    expect(g.LeftCol() >= 0 && g.LeftCol() <= g.MaxLeftCol(), "LeftCol is outside its range");
    expect(g.TopRow() >= 0 && g.TopRow() <= g.MaxTopRow(), "TopRow is outside its range");
    // This holds one way only: a drag may go on without the timer, but the timer may not outlast
    // the drag.
    expect(!timer_ || dragging_, "the timer runs without a left drag");
    expect(std::find(gridlook::steps.begin(), gridlook::steps.end(), g.Pitch()) != gridlook::steps.end(),
           "the cell size is not one of the steps");
    // The added pixel lets the last cell do without its closing line. At 10 pixels a cell, a width
    // of 29 holds 3 columns and 28 only 2. A grid too small for one cell still counts one.
    expect(g.FullCols() == std::max(1, (g.Width() + 1) / g.Pitch()) &&
               g.FullRows() == std::max(1, (g.Height() + 1) / g.Pitch()),
           "the full columns or rows are not what fits at the cell size");
    expect(look_.Detailed() == (g.Pitch() >= gridlook::detailpitch) &&
               look_.CellSize() == (look_.Detailed() ? g.Pitch() - 1 : g.Pitch()),
           "letters and lines do not show from 8 pixels a cell on, or the cells' squares are not the rest");
}

void gridcheck::ColCount(int count)
{
    begin("ColCount", {count});
    grid_.ColCount(count);
    expect(grid_.ColCount() == std::clamp(count, 1, gridstate::maxcount), "ColCount is not the count given (from 1 to maxcount)");
    // A smaller count can force the current cell back inside the grid, which invariants checks,
    // but a change made by the program fires no OnClick.
    expectevents({});
    invariants();
}

void gridcheck::RowCount(int count)
{
    begin("RowCount", {count});
    grid_.RowCount(count);
    expect(grid_.RowCount() == std::clamp(count, 1, gridstate::maxcount), "RowCount is not the count given (from 1 to maxcount)");
    expectevents({});
    invariants();
}

void gridcheck::resize(int width, int height)
{
    begin("resize", {width, height});
    grid_.resize(width, height);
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
    // The limits are read after the call, which is sound because scrolling changes neither the
    // counts nor the size they come from.
    expect(grid_.LeftCol() == std::clamp(leftcol, 0, grid_.MaxLeftCol()) &&
               grid_.TopRow() == std::clamp(toprow, 0, grid_.MaxTopRow()),
           "the view is not the one asked for, within its range");
    // The current cell may be scrolled out of view, so currentinview is not asked for here.
    expect(grid_.Col() == before.col && grid_.Row() == before.row, "scrolling moved the current cell");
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
    // Unlike a press, a choice by the program may move the view to show the cell.
    expect(currentinview(), "the program's choice is out of view");
    expectevents({});
    invariants();
}

void gridcheck::press(gridbutton button, int x, int y, bool doubleclick)
{
    begin(doubleclick ? "doublepress" : "press", {x, y}, name(button));
    const snapshot before = now();
    int col = -1, row = -1;
    // The cell is looked up before the press, in the view the user clicked on.
    const bool oncell = grid_.cellat(x, y, col, row);
    grid_.press(button, x, y, doubleclick);
    pressed_ |= bit(button);
    expectevents({gridevent::mousedown});
    expect(grid_.LeftCol() == before.leftcol && grid_.TopRow() == before.toprow, "a press moved the view");
    // Only a single left press on a cell starts a drag. A double press, another button or a press
    // off the cells must leave the current cell alone, and does not end a drag already going on;
    // the left release does that.
    if (button == gridbutton::left && !doubleclick && oncell) {
        dragging_ = true;
        // A tick brings no coordinates, so the last pointer place is kept for it.
        pointerx_ = x;
        pointery_ = y;
        expect(grid_.Col() == col && grid_.Row() == row, "a left press did not make its cell current");
        expect(focused_, "a left press on a cell did not take the focus");
    } else {
        expect(grid_.Col() == before.col && grid_.Row() == before.row, "a press off the cells moved the current cell");
    }
    invariants();
}

void gridcheck::move(int x, int y)
{
    begin("move", {x, y});
    const snapshot before = now();
    grid_.move(x, y);
    expectevents({});
    if (!dragging_) {
        expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
                   grid_.TopRow() == before.toprow,
               "a move without a drag changed the grid");
    } else {
        pointerx_ = x;
        pointery_ = y;
        // over a fully visible cell, that cell is current
        const int shown = std::min(before.cols - before.leftcol, grid_.FullCols());
        // If the grid has fewer rows than fit, the space below the last one is no cell: 3 rows
        // where 5 would fit give 3.
        const int shownrows = std::min(before.rows - before.toprow, grid_.FullRows());
        const int pitch = before.pitch;
        // The signs are tested first because division rounds towards zero: at 10 pixels a cell, x
        // = -5 would give column 0. With LeftCol 2, x = 35 gives 2 + 3 = column 5. Outside the
        // full cells only the invariants are checked.
        if (x >= 0 && y >= 0 && x / pitch < shown && y / pitch < shownrows)
            expect(grid_.Col() == before.leftcol + x / pitch && grid_.Row() == before.toprow + y / pitch,
                   "the current cell does not follow the pointer");
    }
    invariants();
}

void gridcheck::tick()
{
    begin("tick", {});
    const snapshot before = now();
    grid_.tick();
    expectevents({});
    if (!dragging_) {
        expect(!timer_, "a tick without a drag left the timer running");
        expect(grid_.Col() == before.col && grid_.Row() == before.row, "a tick without a drag moved the current cell");
    } else {
        // one cell at most towards the side where the pointer is
        const int width = std::min(before.cols - before.leftcol, grid_.FullCols()) * before.pitch;
        const int height = std::min(before.rows - before.toprow, grid_.FullRows()) * before.pitch;
        // Each axis is judged alone, so a pointer past a corner moves the cell diagonally. With 3
        // full columns of 10 pixels the size is 30: a pointer at 29 leaves the column, one at 30
        // moves it right, and at the last column it stays.
        auto towards = [](int pointer, int size, int from, int to, int last) {
            if (pointer < 0)
                return to == std::max(0, from - 1);
            if (pointer >= size)
                return to == std::min(last, from + 1);
            return to == from;
        };
        expect(towards(pointerx_, width, before.col, grid_.Col(), before.cols - 1) &&
                   towards(pointery_, height, before.row, grid_.Row(), before.rows - 1),
               "a tick did not move the current cell one cell towards the pointer");
        expect(currentinview(), "the current cell is out of view after a tick");
    }
    invariants();
}

void gridcheck::release(gridbutton button, int x, int y)
{
    begin("release", {x, y}, name(button));
    const snapshot before = now();
    int col = -1, row = -1;
    const bool oncell = grid_.cellat(x, y, col, row);
    const bool over = x >= 0 && y >= 0 && x < grid_.Width() && y < grid_.Height();
    // Read before the bit is cleared below, or each release would look like one without a press.
    const bool pressedhere = pressed_ & bit(button);
    grid_.release(button, x, y);
    pressed_ &= ~bit(button);
    if (button == gridbutton::left && dragging_) {
        // Cleared before the final invariants, which would otherwise accept a timer still running.
        dragging_ = false;
        // The order counts: OnClick comes before OnMouseUp.
        expectevents({gridevent::click, gridevent::mouseup});
        expect(!timer_, "the timer runs after the left release");
        if (oncell)
            expect(grid_.Col() == col && grid_.Row() == row, "the left release did not make its cell current");
        else
            expect(grid_.Col() == before.col && grid_.Row() == before.row,
                   "a left release off the cells moved the current cell");
        expect(currentinview(), "the current cell is out of view after the left release");
    } else {
        // A right or middle button pressed here and let go outside the grid fires nothing. A
        // release without a known press, or of the left button without a drag, still fires
        // OnMouseUp.
        if (pressedhere && button != gridbutton::left && !over)
            expectevents({});
        else
            expectevents({gridevent::mouseup});
        expect(grid_.Col() == before.col && grid_.Row() == before.row && grid_.LeftCol() == before.leftcol &&
                   grid_.TopRow() == before.toprow,
               "a release without a drag changed the grid");
    }
    invariants();
}

void gridcheck::key(gridkey key, bool ctrl)
{
    begin(ctrl ? "ctrlkey" : "key", {int(key)});
    const snapshot before = now();
    grid_.key(key, ctrl);
    // Which cell a key leads to is not checked, only that a move fires one OnClick and ends in
    // view, and that a key without effect, as at an edge, fires nothing.
    const bool moved = grid_.Col() != before.col || grid_.Row() != before.row;
    if (moved)
        expectevents({gridevent::click});
    else
        expectevents({});
    if (moved)
        expect(currentinview(), "the current cell is out of view after a key");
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
    // Three rows moved need three OnClicks, and a turn that moves nothing needs none. How many
    // rows a delta should give is not checked.
    expect(std::size_t(rows) == events_.size() &&
               std::all_of(events_.begin(), events_.end(), [](gridevent e) { return e == gridevent::click; }),
           "the wheel fired other than one OnClick a row moved");
    if (rows)
        expect(currentinview(), "the current cell is out of view after the wheel");
    invariants();
}

// Zoom leaves the current cell, the drag, the timer and the events alone;
// after a new cell size the current cell is in view, and without one
// nothing changes.
void gridcheck::expectzoom(const snapshot& before, int pitch, int wantpitch)
{
    expect(pitch == wantpitch, "the cell size is not the step asked for");
    expectevents({});
    expect(grid_.Col() == before.col && grid_.Row() == before.row, "zoom moved the current cell");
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
    // Both ends are tested before the iterator moves, as a step past them would read outside the
    // list. A pitch not in the list is returned unchanged.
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
    // The wanted step is worked out from the old cell size, not taken from look_, so at the last
    // step the view must stay as well.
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
    // Counted in places along the list of steps, not in pixels, and signed, so that its direction
    // can be compared with the turn.
    const long long moved = (std::find(s.begin(), s.end(), grid_.Pitch()) - s.begin()) -
                            (std::find(s.begin(), s.end(), before.pitch) - s.begin());
    expect(moved == 0 || (moved > 0) == (delta > 0), "the wheel zoomed against its turn");
    // A delta of 300 is 2 whole notches and so allows 3 steps. The cast comes before abs because
    // the lowest int has no positive int.
    expect(std::abs(moved) <= std::abs((long long)delta) / 120 + 1, "the wheel zoomed more steps than notches");
    // The exact step depends on the rest of earlier turns, which is not tracked here, so the new
    // size is passed as the wanted one and the other zoom rules still apply.
    expectzoom(before, grid_.Pitch(), grid_.Pitch());
}

void gridcheck::colours(bool on)
{
    begin("colours", {on});
    const snapshot before = now();
    look_.Colours(on);
    expect(look_.Colours() == on, "the colour view is not as asked");
    // Wanting the old cell size also makes expectzoom check that the view has not moved.
    expectzoom(before, grid_.Pitch(), before.pitch);
}
