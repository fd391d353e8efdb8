/*
 * Stores a character and a colour for each cell beside the grid's state, and passes the state's
 * events on to the program's handlers. A size change goes to the state first, then reshape moves
 * both stores to the size the state settled on. PaintColours fills a caller's pixel buffer from
 * the colours, placed by the state's scroll position and pitch. Selection counts join the state's
 * rectangle with the optional shape.
 */
#include "tstringgrid.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "format/cp1252.h"
#include "tapplication.h"

namespace {

// A store of one value a cell, row after row, for a new size: the remaining
// cells keep theirs, new ones get empty.
template <class T>
void regrid(std::vector<T>& cells, int oldcols, int oldrows, int cols, int rows, T empty)
{
    // A cell's index depends on the column count, so rows are copied one by one: going from 3 to 5
    // columns, the start of row 1 moves from index 3 to 5.
    std::vector<T> fresh(std::size_t(cols) * std::size_t(rows), empty);
    for (int r = 0; r < std::min(rows, oldrows); ++r)
        std::copy_n(cells.begin() + std::ptrdiff_t(r) * oldcols, std::min(cols, oldcols),
                    fresh.begin() + std::ptrdiff_t(r) * cols);
    cells.swap(fresh);
}

}  // namespace

// The initialisers rely on the members' order of declaration: state_ gives text_ its size, and
// text_ gives colour_ its own.
TStringGrid::TStringGrid(TForm& parent)
    : text_(std::size_t(state_.ColCount()) * std::size_t(state_.RowCount()), nochar), colour_(text_.size(), 0)
{
    // The lambdas read the handler members when an event fires, so the program can assign or
    // replace them after construction.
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
    state_.pointed = [this] { Application.Handle(OnMouseMove); };
    state_.lost = [this] { Application.Handle(OnMouseLost); };
    create(parent);
}

void TStringGrid::ColCount(int count)
{
    // Read before the state changes, because reshape needs the old count to find the rows in the
    // stores.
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
    regrid(text_, oldcols, oldrows, cols, rows, nochar);
    regrid(colour_, oldcols, oldrows, cols, rows, std::uint32_t(0));
    // Shrinking may have dropped marked cells, so the count that Underlays relies on is taken
    // afresh.
    underlays_ =
        int(std::count_if(colour_.begin(), colour_.end(), [](std::uint32_t c) { return c >> 24 == alwaysmark; }));
    Invalidate();
}

std::string TStringGrid::Cells(int col, int row) const
{
    // nochar lies beyond the Unicode range, so it cannot be mistaken for a character.
    const char32_t ch = Char(col, row);
    return ch == nochar ? std::string() : utf8(ch);
}

void TStringGrid::Shape(std::shared_ptr<const cellselection> shape)
{
    if (shape == shape_)
        return;
    // The outline is made first, since the move below leaves shape empty.
    outline_ = shape ? selectionoutline(*shape) : std::vector<outlineline>{};
    shape_ = std::move(shape);
    Invalidate();
}

std::size_t TStringGrid::SelectedCount() const
{
    // The area's edges are inclusive: columns 2 to 4 and rows 1 to 2 make 6 cells. With a shape of
    // 5 cells, 2 of them inside, the result is 6 + 5 - 2 = 9.
    const gridstate::area a = Selection();
    std::size_t n = std::size_t(a.right - a.left + 1) * std::size_t(a.bottom - a.top + 1);
    if (!shape_)
        return n;
    if (!RectangleSelects())
        return shape_->count();
    n += shape_->count();
    // the shape's cells in the rectangle counted once
    for (int row = a.top; row <= a.bottom; ++row)
        for (int col = a.left; col <= a.right; ++col)
            n -= shape_->contains(col, row) ? 1 : 0;
    return n;
}

void TStringGrid::Colours(bool on)
{
    look_.Colours(on);
    Invalidate();
}

void TStringGrid::PaintColours(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height, std::uint32_t blank,
                               int col0, int row0) const
{
    const int pitch = state_.Pitch();
    const int leftcol = LeftCol() + col0, toprow = TopRow() + row0;
    // Rounded up to take in a cell cut at the edge: 50 pixels at pitch 16 give 4 cells, the last 2
    // pixels wide. A start past the last column gives 0, and nothing is painted.
    const int cols = std::max(0, std::min(ColCount() - leftcol, (width + pitch - 1) / pitch));
    const int rows = std::max(0, std::min(RowCount() - toprow, (height + pitch - 1) / pitch));
    const int line = std::min(width, cols * pitch);  // the pixels of a line that show cells
    // in the colour view every colour shows, without it those marked always
    const std::uint32_t shows = look_.Colours() ? 0 : alwaysmark;
    for (int j = 0; j < rows; ++j) {
        // one line of the row of cells, copied down the row
        std::uint32_t* first = pixels + std::ptrdiff_t(j) * pitch * stride;
        const std::uint32_t* colour = colour_.data() + std::size_t(toprow + j) * std::size_t(ColCount()) + leftcol;
        for (int i = 0; i < cols; ++i) {
            // Zero means no colour; a set colour has a nonzero top byte, so black still counts as
            // one. The OR turns the mark in that byte into 0xFF.
            const std::uint32_t c = colour[i];
            std::fill_n(first + std::ptrdiff_t(i) * pitch, std::min(pitch, line - i * pitch),
                        c && (!shows || c >> 24 == shows) ? c | 0xFF000000u : blank);
        }
        // The height check stops the copying inside a bottom row of cells that is cut off.
        for (int k = 1; k < pitch && j * pitch + k < height; ++k)
            std::memcpy(first + std::ptrdiff_t(k) * stride, first, std::size_t(line) * sizeof *first);
    }
}

std::string TStringGrid::CellName(int col, int row) const
{
    if (!OnCellBytes)
        return cellname(Char(col, row), nullptr);
    // Asked for at each call and not kept, so the name follows the owner's present data.
    const cellbytes bytes = OnCellBytes(col, row);
    return cellname(Char(col, row), &bytes);
}

std::string TStringGrid::PlacedCellName(int col, int row) const
{
    if (!OnCellBytes)
        return placedcellname(col, row, Char(col, row), nullptr);
    const cellbytes bytes = OnCellBytes(col, row);
    return placedcellname(col, row, Char(col, row), &bytes);
}

void TStringGrid::Renew()
{
    speech_.renew();
    Invalidate();
}

gridspeech::news TStringGrid::News()
{
    // Naming the current cell runs OnCellBytes, when set, at each call.
    return speech_.check(ColCount(), RowCount(), Col(), Row(), CellName(Col(), Row()));
}

void TStringGrid::Changed()
{
    Application.Handle(OnChange);
}
