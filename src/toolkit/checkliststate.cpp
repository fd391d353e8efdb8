/*
 * Turns a press, a key or the wheel into a row, which goes through Focus or scroll; those keep it
 * in range and call changed. fire comes after Focus, so its handler already sees the new focus and
 * view. Only view sets toprow_, so a change of the count, the size or the row height calls it
 * again with the old value to bring it back into range.
 */
#include "checkliststate.h"

#include <algorithm>

void checkliststate::Count(int count)
{
    count_ = std::max(0, count);
    // With no rows left this gives -1, the value for no focus.
    if (focus_ >= count_)
        focus_ = count_ - 1;
    view(toprow_);
    notify();
}

void checkliststate::Focus(int row)
{
    focus_ = row < 0 || count_ == 0 ? -1 : std::min(row, count_ - 1);
    if (focus_ >= 0)
        reveal(focus_);
    notify();
}

void checkliststate::resize(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    view(toprow_);
    if (focus_ >= 0)
        reveal(focus_);
    notify();
}

void checkliststate::RowHeight(int pixels)
{
    rowheight_ = std::max(1, pixels);
    view(toprow_);
    notify();
}

int checkliststate::FullRows() const
{
    return std::max(1, height_ / rowheight_);
}

int checkliststate::MaxTopRow() const
{
    return std::max(0, count_ - FullRows());
}

void checkliststate::scroll(int toprow)
{
    if (view(toprow))
        notify();
}

bool checkliststate::view(int toprow)
{
    toprow = std::clamp(toprow, 0, MaxTopRow());
    if (toprow == toprow_)
        return false;
    toprow_ = toprow;
    return true;
}

void checkliststate::reveal(int row)
{
    // Scrolls no further than needed: with 5 full rows from row 0 on, row 7 gives a top row of 3
    // and is the last in view.
    if (row < toprow_)
        view(row);
    else if (row >= toprow_ + FullRows())
        view(row - FullRows() + 1);
}

int checkliststate::rowat(int y) const
{
    if (y < 0)
        return -1;
    const int row = toprow_ + y / rowheight_;
    return row < count_ ? row : -1;
}

checkpart checkliststate::partat(int x) const
{
    // The box is tested first, so it wins where a narrow list lets it overlap the value.
    if (x < rowheight_)
        return checkpart::box;
    return x >= width_ - valuewidth_ ? checkpart::value : checkpart::text;
}

void checkliststate::press(int x, int y)
{
    const int row = rowat(y);
    if (row < 0 || x < 0 || x >= width_)
        return;
    // The row was found before this call, since Focus may scroll and put another row at y.
    Focus(row);
    const checkpart part = partat(x);
    fireevent(part == checkpart::box    ? checkevent::check
              : part == checkpart::text ? checkevent::choose
                                        : checkevent::turn,
              row);
}

void checkliststate::key(checkkey key)
{
    if (count_ == 0)
        return;
    const int row = std::max(focus_, 0);
    switch (key) {
    case checkkey::up:
        return Focus(focus_ < 0 ? 0 : std::max(0, row - 1));
    case checkkey::down:
        return Focus(focus_ < 0 ? 0 : row + 1);
    case checkkey::home:
        return Focus(0);
    case checkkey::end:
        return Focus(count_ - 1);
    case checkkey::pageup:
        return Focus(std::max(0, row - FullRows()));
    case checkkey::pagedown:
        return Focus(row + FullRows());
    case checkkey::space:
    case checkkey::enter:
    case checkkey::right:
    case checkkey::left:
        break;
    }
    Focus(row);
    fireevent(key == checkkey::space   ? checkevent::check
              : key == checkkey::enter ? checkevent::choose
              : key == checkkey::right ? checkevent::stepup
                                       : checkevent::stepdown,
              row);
}

void checkliststate::wheel(int delta)
{
    // The rest of a notch waits for the next call: two turns of 60 make one notch, which scrolls 3
    // rows.
    wheel_ += delta;
    const int notches = wheel_ / 120;
    wheel_ -= notches * 120;
    if (notches)
        scroll(toprow_ - 3 * notches);
}
