/*
 * Keeps the current cell, the selection around it and the scroll position in step while mouse,
 * keys, wheel and size changes act on them. Input moves the current cell through setcurrent and
 * extends the selection through extendto; both notify only if something changed, and both scroll
 * through view, which holds the position in range. A left press starts a drag, move and tick carry
 * it on, and release or cancel ends it.
 */
#include "gridstate.h"

namespace {

unsigned bit(gridbutton button)
{
    return 1u << unsigned(button);
}

}  // namespace

void gridstate::ColCount(int count)
{
    count = std::clamp(count, 1, maxcount);
    if (count != cols_)
        reshape(count, rows_);
}

void gridstate::RowCount(int count)
{
    count = std::clamp(count, 1, maxcount);
    if (count != rows_)
        reshape(cols_, count);
}

void gridstate::reshape(int cols, int rows)
{
    cols_ = cols;
    rows_ = rows;
    // Cell and selection are cut by the same bounds, so the current cell stays inside the
    // selection: going from 10 columns to 5, a selection of columns 3 to 8 becomes 3 to 4.
    col_ = std::min(col_, cols_ - 1);
    row_ = std::min(row_, rows_ - 1);
    sel_ = {std::min(sel_.left, cols_ - 1), std::min(sel_.top, rows_ - 1), std::min(sel_.right, cols_ - 1),
            std::min(sel_.bottom, rows_ - 1)};
    view(leftcol_, toprow_);
    notify();
}

void gridstate::resize(int width, int height)
{
    // Asked before the size changes: a current cell that was fully in view is kept there, while
    // one scrolled out of view does not pull the view back.
    const bool shown =
        col_ >= leftcol_ && col_ - leftcol_ < FullCols() && row_ >= toprow_ && row_ - toprow_ < FullRows();
    width_ = std::clamp(width, 0, maxsize);
    height_ = std::clamp(height, 0, maxsize);
    view(leftcol_, toprow_);
    if (shown)
        reveal(col_, row_);
    notify();
}

void gridstate::Pitch(int pitch)
{
    pitch = std::clamp(pitch, minpitch, maxpitch);
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    // The old position may be out of range at the new size, so it is clamped again; the current
    // cell is not brought into view here.
    view(leftcol_, toprow_);
    notify();
}

void gridstate::scroll(int leftcol, int toprow)
{
    if (view(leftcol, toprow))
        notify();
}

// Stores the clamped position and tells whether it moved; notifying is left to the caller, so that
// a scroll and a selection change made together give one notice.
bool gridstate::view(int leftcol, int toprow)
{
    leftcol = std::clamp(leftcol, 0, MaxLeftCol());
    toprow = std::clamp(toprow, 0, MaxTopRow());
    if (leftcol == leftcol_ && toprow == toprow_)
        return false;
    leftcol_ = leftcol;
    toprow_ = toprow;
    return true;
}

bool gridstate::cellat(int x, int y, int& col, int& row) const
{
    // On false col and row are left as they were, which release relies on to keep its cell when
    // the pointer is off the cells.
    if (!over(x, y))
        return false;
    const int c = leftcol_ + x / pitch_;
    const int r = toprow_ + y / pitch_;
    if (c >= cols_ || r >= rows_)
        return false;
    col = c;
    row = r;
    return true;
}

void gridstate::setcurrent(int col, int row, bool scroll)
{
    const area alone{col, row, col, row};
    bool moved = col != col_ || row != row_ || sel_ != alone;
    col_ = col;
    row_ = row;
    sel_ = alone;
    if (scroll)
        moved |= reveal(col, row);
    if (moved)
        notify();
}

bool gridstate::reveal(int col, int row)
{
    // Scrolls no further than needed: with 5 full columns from column 0, column 7 gives 7 - 5 + 1
    // = 3 and becomes the last full one.
    int leftcol = leftcol_, toprow = toprow_;
    if (col < leftcol_)
        leftcol = col;
    else if (col >= leftcol_ + FullCols())
        leftcol = col - FullCols() + 1;
    if (row < toprow_)
        toprow = row;
    else if (row >= toprow_ + FullRows())
        toprow = row - FullRows() + 1;
    return view(leftcol, toprow);
}

void gridstate::collapse()
{
    const area alone{col_, row_, col_, row_};
    if (sel_ == alone)
        return;
    sel_ = alone;
    notify();
}

void gridstate::extendto(int col, int row, bool scroll)
{
    col = std::clamp(col, 0, cols_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    const area cells{std::min(col, col_), std::min(row, row_), std::max(col, col_), std::max(row, row_)};
    bool changed = cells != sel_;
    sel_ = cells;
    if (scroll)
        changed |= reveal(col, row);
    if (changed)
        notify();
}

void gridstate::selectarea(const area& cells)
{
    const int left = std::clamp(std::min(cells.left, cells.right), 0, cols_ - 1);
    const int right = std::clamp(std::max(cells.left, cells.right), 0, cols_ - 1);
    const int top = std::clamp(std::min(cells.top, cells.bottom), 0, rows_ - 1);
    const int bottom = std::clamp(std::max(cells.top, cells.bottom), 0, rows_ - 1);
    const area clamped{std::min(left, col_), std::min(top, row_), std::max(right, col_), std::max(bottom, row_)};
    if (clamped == sel_)
        return;
    sel_ = clamped;
    notify();
}

void gridstate::fireshifted(gridevent e, bool shifted)
{
    // The flag holds for this one event; it is cleared on a throw as well, so that a later event
    // does not pass for shifted.
    shifted_event_ = shifted;
    try {
        fireevent(e);
    } catch (...) {
        shifted_event_ = false;
        throw;
    }
    shifted_event_ = false;
}

void gridstate::select(int col, int row)
{
    setcurrent(std::clamp(col, 0, cols_ - 1), std::clamp(row, 0, rows_ - 1));
}

void gridstate::movecurrent(int col, int row)
{
    col = std::clamp(col, 0, cols_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    // Staying on the cell, as at the grid's edge, fires no click and leaves a wider selection
    // alone, which is why key calls collapse first.
    if (col == col_ && row == row_)
        return;
    setcurrent(col, row);
    fireevent(gridevent::click);
}

namespace {

// a / n rounded down, for n > 0
long long floordiv(int a, int n)
{
    // Plain division rounds towards zero and would put -1 in cell 0; with n = 16, -1 gives -((1 +
    // 15) / 16) = -1, and -17 gives -2. The widening lets the lowest int be negated.
    return a >= 0 ? a / n : -((-(long long)a + n - 1) / n);
}

}  // namespace

void gridstate::point(int x, int y, bool on)
{
    // On leaving, the last column and row are kept and only pointing_ turns false, so a second
    // leave is no news.
    int col = pointercol_, row = pointerrow_;
    bool pointing = false;
    if (on) {
        col = int(leftcol_ + floordiv(x, pitch_));
        row = int(toprow_ + floordiv(y, pitch_));
        int c = 0, r = 0;
        pointing = cellat(x, y, c, r);
    }
    if (col == pointercol_ && row == pointerrow_ && pointing == pointing_)
        return;
    pointercol_ = col;
    pointerrow_ = row;
    pointing_ = pointing;
    if (pointed)
        pointed();
}

void gridstate::leave()
{
    point(0, 0, false);
}

void gridstate::PressSelects(bool on)
{
    if (on == pressselects_)
        return;
    // A drag begun under the old setting ends here, and the release of a button still held will
    // fire nothing.
    cancel();
    pressselects_ = on;
}

void gridstate::press(gridbutton button, int x, int y, bool doubleclick, bool shift, bool ctrl)
{
    point(x, y, true);
    button_ = button;
    pressed_ |= bit(button);
    // A new press ends the wait for a forgotten one's release; otherwise this press's own release
    // would be swallowed.
    forgotten_ &= ~bit(button);
    if (shift)
        shifted_ |= bit(button);
    else
        shifted_ &= ~bit(button);
    int col, row;
    if (button == gridbutton::left)
        doubleclick_ = doubleclick && cellat(x, y, col, row);
    if (!doubleclick && button == gridbutton::left && cellat(x, y, col, row) && !pressselects_) {
        // a press that points: the focus, and nothing else moves
        if (focus)
            focus();
    } else if (!doubleclick && button == gridbutton::left && cellat(x, y, col, row)) {
        if (focus)
            focus();
        selecting_ = true;
        extending_ = shift;
        pointerx_ = x;
        pointery_ = y;
        // a cell cut off at the edge comes into view at the release, so
        // that the pointer stays over the pressed cell
        if (shift)
            extendto(col, row, false);
        else
            setcurrent(col, row, false);
        if (timer)
            timer(true);
    }
    ctrled_event_ = ctrl;
    try {
        fireshifted(gridevent::mousedown, shift);
    } catch (...) {
        ctrled_event_ = false;
        throw;
    }
    ctrled_event_ = false;
}

void gridstate::move(int x, int y)
{
    point(x, y, true);
    if (!selecting_)
        return;
    pointerx_ = x;
    pointery_ = y;
    // Only cells fully shown are followed here; beyond them tick takes over. With 5 full columns
    // of 16 pixels, x from 0 to 79 counts.
    const int width = std::min(FullCols(), cols_ - leftcol_) * pitch_;
    const int height = std::min(FullRows(), rows_ - toprow_) * pitch_;
    if (x >= 0 && x < width && y >= 0 && y < height) {
        if (extending_)
            extendto(leftcol_ + x / pitch_, toprow_ + y / pitch_);
        else
            setcurrent(leftcol_ + x / pitch_, toprow_ + y / pitch_);
    }
}

void gridstate::tick()
{
    if (!selecting_) {
        if (timer)
            timer(false);
        return;
    }
    const int width = std::min(FullCols(), cols_ - leftcol_) * pitch_;
    const int height = std::min(FullRows(), rows_ - toprow_) * pitch_;
    // An extending drag moves the far corner, a plain one the current cell; a tick goes at most
    // one cell each way, and the call below scrolls it into view.
    int col = extending_ ? farcol() : col_, row = extending_ ? farrow() : row_;
    if (pointerx_ < 0)
        col = std::max(0, col - 1);
    else if (pointerx_ >= width)
        col = std::min(cols_ - 1, col + 1);
    if (pointery_ < 0)
        row = std::max(0, row - 1);
    else if (pointery_ >= height)
        row = std::min(rows_ - 1, row + 1);
    if (extending_)
        extendto(col, row);
    else
        setcurrent(col, row);
}

void gridstate::release(gridbutton button, int x, int y)
{
    point(x, y, true);
    button_ = button;
    if (forgotten_ & bit(button)) {
        // the end of a press forgotten when the grid lost the mouse
        forgotten_ &= ~bit(button);
        return;
    }
    const bool pressedhere = pressed_ & bit(button);
    pressed_ &= ~bit(button);
    const bool shifted = shifted_ & bit(button);
    shifted_ &= ~bit(button);
    const bool doubleclick = button == gridbutton::left && doubleclick_;
    if (button == gridbutton::left)
        doubleclick_ = false;
    // Click comes only with the end of a drag, ahead of mouseup; without a drag, as after a press
    // that does not select, mouseup comes first.
    if (button == gridbutton::left && selecting_) {
        selecting_ = false;
        if (timer)
            timer(false);
        // off the cells the current cell stays, and comes into view too
        int col = extending_ ? farcol() : col_, row = extending_ ? farrow() : row_;
        cellat(x, y, col, row);
        if (extending_)
            extendto(col, row);
        else
            setcurrent(col, row);
        extending_ = false;
        fireshifted(gridevent::click, shifted);
        fireshifted(gridevent::mouseup, shifted);
        if (doubleclick)
            fireshifted(gridevent::dblclick, shifted);
        return;
    }
    // A right or middle press counts only when released over the grid.
    if (pressedhere && button != gridbutton::left && !over(x, y))
        return;
    fireshifted(gridevent::mouseup, shifted);
    if (doubleclick)
        fireshifted(gridevent::dblclick, shifted);
}

void gridstate::cancel()
{
    // Read before pressed_ is cleared: lost runs only if a button was down, and last, when the
    // drag is already over. The buttons move to forgotten_, so their later releases fire nothing.
    const bool held = pressed_ != 0;
    forgotten_ |= pressed_;
    pressed_ = 0;
    shifted_ = 0;
    doubleclick_ = false;
    extending_ = false;
    if (selecting_) {
        selecting_ = false;
        if (timer)
            timer(false);
    }
    if (held && lost)
        lost();
}

void gridstate::key(gridkey key, bool ctrl, bool shift)
{
    // With Shift the far corner moves and the current cell stays; the target may leave the grid,
    // since extendto and movecurrent clamp it.
    int col = shift ? farcol() : col_, row = shift ? farrow() : row_;
    switch (key) {
    case gridkey::left:
        col -= ctrl ? FullCols() : 1;
        break;
    case gridkey::right:
        col += ctrl ? FullCols() : 1;
        break;
    case gridkey::up:
        --row;
        break;
    case gridkey::down:
        ++row;
        break;
    case gridkey::pageup:
        row = ctrl ? toprow_ : row - FullRows();
        break;
    case gridkey::pagedown:
        row = ctrl ? std::min(rows_, toprow_ + FullRows()) - 1 : row + FullRows();
        break;
    case gridkey::home:
        col = 0;
        if (ctrl)
            row = 0;
        break;
    case gridkey::end:
        col = cols_ - 1;
        if (ctrl)
            row = rows_ - 1;
        break;
    }
    if (shift) {
        extendto(col, row);
        return;
    }
    collapse();
    movecurrent(col, row);
}

void gridstate::wheel(int delta)
{
    // whole notches move one row each; the rest waits for the next turn
    const long long total = (long long)wheel_ + delta;
    const long long notches = total / 120;
    // With 100 waiting, a delta of 50 makes 150: one notch, and 30 stay. Negative totals round
    // towards zero too, so -150 gives one notch down and keeps -30.
    wheel_ = int(total - notches * 120);
    // a notch beyond the first or last row moves nothing
    for (long long n = std::min<long long>(notches, row_); n > 0; --n)
        movecurrent(col_, row_ - 1);
    for (long long n = std::min<long long>(-notches, rows_ - 1 - row_); n > 0; --n)
        movecurrent(col_, row_ + 1);
}
