/*
 * Keeps a range and a position in impl and has the native control show them. User input and
 * changes from code both go through the Position setter, which clamps, redraws and calls OnChange
 * if the value changed.
 */
#include "tscrollbar.h"

#include <algorithm>

#include "tapplication.h"
#include "win32controls.h"

namespace {

// The control shows the range and position that impl keeps.
void show(const TControl::impl& c)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    si.nMin = c.min;
    si.nMax = c.max;
    // With no page the thumb can reach nMax itself; a page above 1 would stop it short.
    si.nPage = 0;
    si.nPos = c.position;
    ::SetScrollInfo(c.hwnd, SB_CTL, &si, TRUE);
}

}  // namespace

TScrollBar::TScrollBar(TForm& parent)
{
    attach(parent, impl_, L"SCROLLBAR", SBS_HORZ);
    show(*impl_);
    // The arrows, the Left and Right keys and clicks in the track step by
    // one; dragging the thumb changes the position continuously.
    impl_->scroll = [this](int code) {
        const TControl::impl& c = *impl_;
        switch (code) {
        case SB_LINELEFT:
        case SB_PAGELEFT:
            Position(c.position - 1);
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            Position(c.position + 1);
            break;
        case SB_LEFT:
            Position(c.min);
            break;
        case SB_RIGHT:
            Position(c.max);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(c.hwnd, SB_CTL, &si);
            Position(si.nTrackPos);
            break;
        }
        default:
            break;
        }
    };
}

int TScrollBar::Min() const
{
    return impl_->min;
}

void TScrollBar::Min(int min)
{
    impl_->min = min;
    // Keeps min <= max, which std::clamp requires: with 0 to 10 at 5, Min(20) makes max 20 and
    // moves the position to 20.
    impl_->max = std::max(impl_->max, min);
    Position(impl_->position);
    // Position returns early when the value stays the same, so the new range is shown here.
    show(*impl_);
}

int TScrollBar::Max() const
{
    return impl_->max;
}

void TScrollBar::Max(int max)
{
    impl_->max = max;
    impl_->min = std::min(impl_->min, max);
    Position(impl_->position);
    show(*impl_);
}

int TScrollBar::Position() const
{
    return impl_->position;
}

void TScrollBar::Position(int position)
{
    position = std::clamp(position, impl_->min, impl_->max);
    if (position == impl_->position)
        return;
    // Stored before OnChange runs, so that a handler reads the new position.
    impl_->position = position;
    show(*impl_);
    Application.Handle(OnChange);
}
