/*
 * Passes the events of state_ to the assigned handlers and keeps the cell text in step with the
 * grid's size. The text is one array, row after row, with nochar for an empty cell. A size change
 * goes to state_ first, then reshape moves the text to the new layout.
 */
#include "tstringgrid.h"

#include <algorithm>

#include "cp1252.h"
#include "tapplication.h"

TStringGrid::TStringGrid(TForm& parent)
    : text_(std::size_t(state_.ColCount()) * std::size_t(state_.RowCount()), nochar)
{
    state_.fire = [this](gridevent e) {
        switch (e) {
        case gridevent::mousedown:
            return Application.Handle(OnMouseDown);
        case gridevent::click:
            return Application.Handle(OnClick);
        case gridevent::mouseup:
            return Application.Handle(OnMouseUp);
        case gridevent::dblclick:
            return Application.Handle(OnDblClick);
        }
    };
    create(parent);
}

void TStringGrid::ColCount(int count)
{
    // The old count is read before state_ changes, because reshape needs the old row length to
    // find the text.
    const int old = ColCount();
    state_.ColCount(count);
    reshape(old, RowCount());
}

void TStringGrid::RowCount(int count)
{
    const int old = RowCount();
    state_.RowCount(count);
    reshape(ColCount(), old);
}

void TStringGrid::reshape(int oldcols, int oldrows)
{
    const int cols = ColCount(), rows = RowCount();
    if (cols == oldcols && rows == oldrows)
        return;
    std::vector<char32_t> text(std::size_t(cols) * std::size_t(rows), nochar);
    // Only cells inside both sizes are kept; new ones stay nochar. Going from 3 columns to 2, the
    // first cell of row 1 moves from index 3 to index 2.
    for (int r = 0; r < std::min(rows, oldrows); ++r)
        std::copy_n(text_.begin() + std::ptrdiff_t(r) * oldcols, std::min(cols, oldcols),
                    text.begin() + std::ptrdiff_t(r) * cols);
    text_.swap(text);
    Invalidate();
}

std::string TStringGrid::Cells(int col, int row) const
{
    const char32_t ch = Char(col, row);
    return ch == nochar ? std::string() : utf8(ch);
}
