// A grid of one-character cells with the current cell, the selection and the
// events OnClick, OnMouseDown, OnMouseUp and OnDblClick, a zoom and a colour
// view. What the mouse, the keys and the wheel do, and in which order the
// events fire, is gridstate's (gridstate.h); the cell size and the colour
// view are gridlook's (gridlook.h). This class adds the cells' texts and
// colours, kept in compact stores, and runs the events through
// Application.Handle (tstringgrid.cpp).
//
// A back end provides:
// - create(parent): the native control on the form, focusable by Tab and by
//   click, showing scroll bars whenever the cells do not fit; it sets impl_
//   and connects State()'s outputs timer, focus and changed (which sets the
//   scroll bars to LeftCol/TopRow in 0 to MaxLeftCol/MaxTopRow and asks for
//   a repaint);
// - Invalidate(): asks for a repaint of the whole grid; invalidatecells():
//   asks for a repaint of the cells that TakeDirtyCells gives, once the
//   handlers have run (it runs for the first text or colour set after the
//   last repaint, and may be repeated, so it must cost next to nothing).
//   Neither changed nor either of them paints at once: the texts follow a
//   new size only after the state has taken it. A repaint may cover only
//   part of the grid: what lies outside it stays as painted;
// - the input, fed to State(): resize() with the cell area's size, press(),
//   move() and release() with the pointer in the cell area's pixels (the
//   mouse is captured from a press until every button is up, so releases
//   outside arrive too; the second press of a double-click comes with
//   doubleclick set; shift tells whether Shift was held at a press), move()
//   also while no button is held (the pointer hovering), leave() when the
//   pointer leaves the grid's window, tick()
//   every gridstate::interval ms while the timer is on, key() for the
//   arrows, page keys, Home and End with Ctrl and Shift,
//   wheel() with the wheel's delta, scroll() when the user moves a scroll
//   bar, cancel() when the grid loses the mouse to another window (a
//   dialog, a menu, another program) while a button is held; and to Look():
//   zoomwheel() with the delta of the wheel turned with Ctrl held;
// - the painting, from State(), Look(), Char() and PaintColours(): from
//   LeftCol and TopRow, cells Pitch() pixels apart; from Look().Detailed()
//   on, cells of Look().CellSize() pixels with a one-pixel line after each,
//   each character in the grid's font scaled to the pitch (its size at 16)
//   clipped to its row of cells, below it no lines and no characters; the
//   selected cells (the current one among them) highlighted; the area
//   without cells in the window's colour. In the colour view, and without it
//   while Underlays() (cells of another map showing beneath), the cells'
//   squares are PaintColours' pixels, the characters in Look().ink() of
//   their cell's colour in the colour view;
// - screen readers: the grid as a table of cells named by CellName (or
//   PlacedCellName where the system tells no place), made when asked and
//   never all at once, the current cell focused; after changes, once the
//   handlers have run, News() told to the system (the focus on the current
//   cell while the grid has the focus, its name changed, the table anew),
//   and Changed() run, in that order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gridlook.h"
#include "gridoutline.h"
#include "gridspeech.h"
#include "gridstate.h"
#include "palette.h"
#include "tcontrol.h"
#include "tform.h"

class TStringGrid : public TControl {
public:
    explicit TStringGrid(TForm& parent);

    // A value below 1 becomes 1; a current cell outside the new size moves
    // inside it without an event; the texts of the remaining cells stay.
    int ColCount() const { return state_.ColCount(); }
    void ColCount(int count);
    int RowCount() const { return state_.RowCount(); }
    void RowCount(int count);

    // The text of a cell (UTF-8): empty, or the one character set last.
    std::string Cells(int col, int row) const;
    void Cells(int col, int row, char32_t ch)
    {
        text_[std::size_t(row) * std::size_t(ColCount()) + std::size_t(col)] = ch;
        InvalidateCell(col, row);
    }

    // The current cell, from 0.
    int Col() const { return state_.Col(); }
    int Row() const { return state_.Row(); }
    // Makes a cell current and scrolls it into view, without an event.
    void Select(int col, int row) { state_.select(col, row); }

    // The first column and row shown; ScrollTo makes them so, as far as the
    // grid scrolls, without an event.
    int LeftCol() const { return state_.LeftCol(); }
    int TopRow() const { return state_.TopRow(); }
    void ScrollTo(int leftcol, int toprow) { state_.scroll(leftcol, toprow); }

    // The colour view (off at first): each cell's square in the colour set
    // for it, blank without one, and its character in black or white.
    bool Colours() const { return look_.Colours(); }
    void Colours(bool on);
    // The colour of a cell in the colour view; the remaining cells keep
    // theirs when the grid changes size, new ones have none. With always,
    // the cell shows it also without the colour view (a cell of another map
    // seen beneath the one shown).
    void CellColour(int col, int row, rgb colour, bool always = false)
    {
        std::uint32_t& c = colour_[std::size_t(row) * std::size_t(ColCount()) + std::size_t(col)];
        underlays_ += int(always) - int((c >> 24) == alwaysmark);
        c = std::uint32_t(always ? alwaysmark : 0xFF) << 24 | std::uint32_t(colour.r) << 16 |
            std::uint32_t(colour.g) << 8 | colour.b;
        InvalidateCell(col, row);
    }
    // Whether some cell shows its colour also without the colour view.
    bool Underlays() const { return underlays_ > 0; }

    // The selected cells, which hold the current cell. Setting them keeps
    // the current cell and selects the rectangle given, inside the grid and
    // grown to hold it; no event.
    gridstate::area Selection() const { return state_.Selection(); }
    void Selection(const gridstate::area& cells) { state_.selectarea(cells); }
    // A selection of any shape beside the rectangle (none at first): its
    // cells are selected too, and its outline drawn over the cells
    // (gridoutline.h). The grid's gestures leave it as it is; no event.
    const std::shared_ptr<const cellselection>& Shape() const { return shape_; }
    void Shape(std::shared_ptr<const cellselection> shape);
    // Whether a cell is selected: in the shape, or in the rectangle (while
    // there is a shape, one that holds more than the current cell).
    bool IsSelected(int col, int row) const
    {
        if (!shape_)
            return state_.Selected(col, row);
        return shape_->contains(col, row) || (RectangleSelects() && state_.Selected(col, row));
    }
    // Whether the rectangle selects beside the shape: while it holds more
    // than the current cell.
    bool RectangleSelects() const
    {
        const gridstate::area a = state_.Selection();
        return !shape_ || a.left != a.right || a.top != a.bottom;
    }
    // How many cells are selected, of both.
    std::size_t SelectedCount() const;
    // For the back end: the dashes of the shape's outline that touch the
    // cell area's pixels from (x0, y0) to (x1, y1).
    std::vector<outlinedash> OutlineDashes(int x0, int y0, int x1, int y1) const
    {
        return outlinedashes(outline_, state_, look_, x0, y0, x1, y1);
    }
    // Whether the mouse event running comes from a press made with Shift
    // held, or from that button's release: such a press and release select.
    bool Shifted() const { return state_.Shifted(); }
    // Whether the OnMouseDown running is of a press made with Ctrl held.
    bool Ctrled() const { return state_.Ctrled(); }
    // The presses of the mouse buttons held on the grid forgotten, as when
    // another window takes the mouse: their releases fire nothing. For a
    // command that runs during a press (by its key), so that the release
    // edits nothing; nothing changes when no button is held.
    void CancelPress() { state_.cancel(); }

    // For screen readers: the four bytes behind a cell, asked for whenever
    // a cell is named (the owner's document, never a copy of it); without
    // it a cell is named by its letter alone.
    std::function<cellbytes(int col, int row)> OnCellBytes;
    // A cell as a screen reader reads it: "A, 152 11 12 13", and with its
    // place "Column 3, row 5: A, 152 11 12 13" (gridspeech.h).
    std::string CellName(int col, int row) const;
    std::string PlacedCellName(int col, int row) const;
    // The grid shows other cells (another map, another file): screen
    // readers take the table anew.
    void Renew();

    std::function<void()> OnClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;
    std::function<void()> OnDblClick;
    // The pointer came onto another cell or left the cells, also while no
    // button is held (gridstate.h: PointerCol, PointerRow, Pointing).
    std::function<void()> OnMouseMove;
    // The grid lost the mouse during a press, which is forgotten.
    std::function<void()> OnMouseLost;
    // The current cell, the selection, the view or the cells changed: once
    // after the handlers of a batch of changes have run.
    std::function<void()> OnChange;

    // Whether a left press on a cell selects (at first) or only points
    // (gridstate.h); a change forgets the press held.
    bool PressSelects() const { return state_.PressSelects(); }
    void PressSelects(bool on) { state_.PressSelects(on); }

    // For the back end: the behaviour it feeds, the look, and the character
    // of a cell (nochar when it has none).
    static constexpr char32_t nochar = 0xFFFFFFFF;
    gridstate& State() { return state_; }
    const gridstate& State() const { return state_; }
    gridlook& Look() { return look_; }
    const gridlook& Look() const { return look_; }
    char32_t Char(int col, int row) const
    {
        return text_[std::size_t(row) * std::size_t(ColCount()) + std::size_t(col)];
    }
    // A cell's colour as 0xFFRRGGBB, 0 when it has none.
    std::uint32_t Colour(int col, int row) const
    {
        const std::uint32_t c = colour_[std::size_t(row) * std::size_t(ColCount()) + std::size_t(col)];
        return c ? c | 0xFF000000u : 0;
    }
    // The cells from LeftCol + col0 and TopRow + row0 on that lie in width x
    // height pixels:
    // squares of Pitch() pixels as 32-bit pixels 0xFFRRGGBB (Qt's RGB32, the
    // bytes of a Windows DIB), lines of stride pixels from pixels on; in the
    // colour view in their colours, without it only those with always (the
    // others blank); blank for a cell without a colour. Pixels without cells
    // are left as they are. The lines between cells are the back end's to
    // draw over them.
    void PaintColours(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height, std::uint32_t blank,
                      int col0 = 0, int row0 = 0) const;

    void Invalidate();
    // A cell's text or colour changed: its repaint is asked for.
    void InvalidateCell(int col, int row)
    {
        if (dirty_.right < dirty_.left) {
            dirty_ = {col, row, col, row};
            invalidatecells();
        } else {
            dirty_ = {std::min(dirty_.left, col), std::min(dirty_.top, row), std::max(dirty_.right, col),
                      std::max(dirty_.bottom, row)};
        }
    }
    // For the back end: the cells whose text or colour changed since the
    // last call, as the rectangle round them; false when none did.
    bool TakeDirtyCells(gridstate::area& cells)
    {
        if (dirty_.right < dirty_.left)
            return false;
        cells = dirty_;
        dirty_ = {0, 0, -1, -1};
        return true;
    }
    // What screen readers are to be told of the changes since the back end
    // last asked (gridspeech.h).
    gridspeech::news News();
    // Runs OnChange, for the back end after a batch of changes.
    void Changed();

private:
    void create(TForm& parent);
    void reshape(int oldcols, int oldrows);
    void invalidatecells();  // the back end's

    gridstate state_;
    gridlook look_{state_};
    gridspeech speech_;
    static constexpr std::uint32_t alwaysmark = 0xFE;  // a colour's top byte: shown in every view
    std::vector<char32_t> text_;
    std::vector<std::uint32_t> colour_;
    int underlays_ = 0;  // cells whose colour shows in every view
    std::shared_ptr<const cellselection> shape_;
    std::vector<outlineline> outline_;     // the shape's
    gridstate::area dirty_{0, 0, -1, -1};  // the cells to repaint, none while right < left
};
