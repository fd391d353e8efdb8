// The string grid's behaviour apart from drawing: its size, the current
// cell, the view, and what the mouse, the keys and the wheel do to them, with
// the events they fire and their order. Standard C++ only; a back end feeds
// it the toolkit's raw input and paints from it.
//
// Pointer positions are pixels from the top-left corner of the cell area
// (the grid's client area without its scroll bars), negative or beyond its
// size when the pointer is outside. Cells are Pitch() pixels apart, a cell
// and the line after it, so column c of the view starts at c * Pitch().
//
// Event order:
// - a left press on a cell takes the focus, makes the cell current and fires
//   OnMouseDown (no OnClick); while the button is held the current cell
//   follows the pointer over the fully visible cells, and outside them each
//   tick of the 60 ms timer moves it one cell towards that side, up to the
//   first or last column or row; the left release, wherever it happens, makes
//   the cell under the pointer (if any) current and brings the current cell
//   into view, then fires OnClick, then OnMouseUp;
// - a press on the area without cells, a right or middle press and the second
//   press of a double-click leave the current cell and start no drag; they
//   fire OnMouseDown, and OnMouseUp at the release (after a right or middle
//   press only when released over the grid);
// - any release that reaches the grid without a press on it fires OnMouseUp
//   (but the release of a press forgotten, below);
// - moves of the current cell by the keyboard or the wheel fire OnClick only;
// - the left release that follows the second press of a double-click on a
//   cell fires OnDblClick after its OnMouseUp;
// - when the grid loses the mouse during a press (another window takes it),
//   cancel() forgets the presses of the buttons held: a left drag ends where
//   it is, the timer stops, and nothing fires, neither then nor at the first
//   release of each of those buttons that reaches the grid later; the
//   button's next press starts afresh.
//
// The selection is a rectangle of cells that always holds the current cell,
// its anchor. Every move of the current cell, and every key that moves it
// (also one that finds it at the edge), leaves the current cell alone
// selected. With Shift held, a key moves the selection's far corner instead
// (from the selection's corner farthest from the current cell) and brings it into view, with
// no event; a left press on a cell, the pointer while the button is held,
// the timer's ticks and the release do to the far corner what they do to
// the current cell without Shift, with the same events. A press made with
// Shift held, of any button, and its release are Shifted() while their
// events run: the owner knows them from the plain ones. A press made with
// Ctrl held is Ctrled() while its OnMouseDown runs (the selection tools
// take away with it).
//
// A left press on a cell selects as above while PressSelects() (at first).
// Without it the press points: it takes the focus and fires OnMouseDown,
// and its release, wherever it happens, fires OnMouseUp (no OnClick),
// leaving the current cell, the selection and the view as they are; no
// drag follows the pointer and no timer runs (the painting tools take the
// pointer's cells instead).
//
// The pointer: every press, move (with or without a button held) and
// release tells where it is, and leave() that it left the grid's window.
// PointerCol and PointerRow are the cell under it in the view as it was at
// that input, also outside the grid (below 0, or from ColCount or RowCount
// on, where there is no cell); Pointing() whether it is over a cell. The
// owner's pointed runs whenever one of the three changed, before the
// input's events.
#pragma once

#include <algorithm>
#include <functional>

enum class gridbutton { left, right, middle };
enum class gridkey { left, right, up, down, pageup, pagedown, home, end };
enum class gridevent { mousedown, click, mouseup, dblclick };

class gridstate {
public:
    static constexpr int minpitch = 4, maxpitch = 128;  // the range of Pitch (the
                                                        // zoom's steps at any DPI)
    static constexpr int interval = 60;                 // milliseconds between ticks
    static constexpr int maxcount = 1 << 16;            // columns or rows at most
    static constexpr int maxsize = maxcount * maxpitch;

    // What the state asks of its owner; each may be left empty.
    std::function<void(gridevent)> fire;  // run OnMouseDown, OnClick, OnMouseUp
                                          // or OnDblClick
    std::function<void(bool on)> timer;   // start or stop the tick timer
    std::function<void()> focus;          // take the keyboard focus
    std::function<void()> changed;        // the current cell, the view or the
                                          // size changed: set the scroll bars
                                          // and repaint
    std::function<void()> pointed;        // the pointer's cell changed, or it
                                          // came onto or left the cells
    std::function<void()> lost;           // cancel() forgot a press held

    // A value below 1 becomes 1 and one above maxcount maxcount; a current
    // cell outside the new size moves inside it without an event. A fresh
    // grid has 5 x 5 cells.
    int ColCount() const { return cols_; }
    void ColCount(int count);
    int RowCount() const { return rows_; }
    void RowCount(int count);

    // The current cell, from 0.
    int Col() const { return col_; }
    int Row() const { return row_; }

    // The view: the first column and row shown, and how many columns and
    // rows fit wholly into the cell area (at least 1).
    int LeftCol() const { return leftcol_; }
    int TopRow() const { return toprow_; }
    int FullCols() const { return std::max(1, (width_ + 1) / pitch_); }
    int FullRows() const { return std::max(1, (height_ + 1) / pitch_); }
    // The scroll bars' ranges: LeftCol runs from 0 to MaxLeftCol.
    int MaxLeftCol() const { return std::max(0, cols_ - FullCols()); }
    int MaxTopRow() const { return std::max(0, rows_ - FullRows()); }

    // The size of the cell area in pixels, from 0 to maxsize (room for
    // maxcount cells). A current cell in view stays in view.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void resize(int width, int height);

    // Pixels from one cell to the next, the line between them included
    // (16 at first: a 15-pixel cell and its line), from minpitch to
    // maxpitch; a new one keeps the view in its new range. No event.
    int Pitch() const { return pitch_; }
    void Pitch(int pitch);

    // The user moved a scroll bar; no event.
    void scroll(int leftcol, int toprow);

    // The program makes a cell current (kept inside the grid) and scrolls
    // it into view; no event.
    void select(int col, int row);

    // Whether the point lies on a cell, and which.
    bool cellat(int x, int y, int& col, int& row) const;

    // The toolkit's input.
    void press(gridbutton button, int x, int y, bool doubleclick = false, bool shift = false, bool ctrl = false);
    void move(int x, int y);
    void release(gridbutton button, int x, int y);
    void tick();
    void key(gridkey key, bool ctrl = false, bool shift = false);
    void wheel(int delta);  // 120 a notch, positive away from the user
    // The grid lost the mouse: the presses of the buttons held are
    // forgotten. No event; the current cell, the selection and the view
    // stay as they are. When a press was held, the owner's lost runs.
    void cancel();
    // The pointer left the grid's window.
    void leave();

    // Whether a left press on a cell selects (true at first) or points. A
    // change forgets the presses held, as cancel() does.
    bool PressSelects() const { return pressselects_; }
    void PressSelects(bool on);

    // The pointer's cell (see above) and whether it is over a cell.
    int PointerCol() const { return pointercol_; }
    int PointerRow() const { return pointerrow_; }
    bool Pointing() const { return pointing_; }
    // The button of the last press or release, whose events are the ones
    // running.
    gridbutton Button() const { return button_; }

    // A rectangle of cells, both corners included.
    struct area {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
        bool operator==(const area&) const = default;
    };
    // The selected cells; the current cell alone when nothing else is
    // selected.
    area Selection() const { return sel_; }
    bool Selected(int col, int row) const { return sel_.contains(col, row); }
    // The program selects a rectangle, clamped into the grid and grown to
    // hold the current cell, which stays; no event, no scrolling.
    void selectarea(const area& cells);
    // Whether the event running comes from a press made with Shift held, or
    // from the release of that button.
    bool Shifted() const { return shifted_event_; }
    // Whether the OnMouseDown running is of a press made with Ctrl held.
    bool Ctrled() const { return ctrled_event_; }

private:
    bool over(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void reshape(int cols, int rows);
    bool view(int leftcol, int toprow);                     // no event
    void setcurrent(int col, int row, bool scroll = true);  // no event; scrolls it into view
    void movecurrent(int col, int row);                     // fires OnClick when it moved
    bool reveal(int col, int row);                          // scrolls a cell into view; no event
    void collapse();                                        // the current cell alone selected
    void extendto(int col, int row, bool scroll = true);    // the far corner to a cell; no event
    int farcol() const { return col_ - sel_.left <= sel_.right - col_ ? sel_.right : sel_.left; }
    int farrow() const { return row_ - sel_.top <= sel_.bottom - row_ ? sel_.bottom : sel_.top; }
    void fireshifted(gridevent e, bool shifted);  // e, with Shifted() as given
    void point(int x, int y, bool on);            // the pointer at x, y (on the window, or
                                                  // off it); pointed when its cell changed
    void fireevent(gridevent e)
    {
        if (fire)
            fire(e);
    }
    void notify()
    {
        if (changed)
            changed();
    }

    int cols_ = 5, rows_ = 5;
    int col_ = 0, row_ = 0;
    int leftcol_ = 0, toprow_ = 0;
    int width_ = 0, height_ = 0;
    int pitch_ = 16;

    unsigned pressed_ = 0;             // buttons pressed on the grid, one bit each
    unsigned forgotten_ = 0;           // buttons whose press cancel() forgot, not yet released
    bool selecting_ = false;           // a left drag from a cell is on
    int pointerx_ = 0, pointery_ = 0;  // the pointer during that drag
    int wheel_ = 0;                    // wheel delta not yet turned into rows

    area sel_;                    // the selection, holding the current cell
    bool extending_ = false;      // the left drag moves the selection's far corner
    unsigned shifted_ = 0;        // buttons pressed on the grid with Shift held
    bool shifted_event_ = false;  // the event running is of a Shift press
    bool ctrled_event_ = false;   // the OnMouseDown running is of a Ctrl press
    bool doubleclick_ = false;    // the left button's last press was a
                                  // double-click's second, on a cell

    bool pressselects_ = true;
    int pointercol_ = -1, pointerrow_ = -1;
    bool pointing_ = false;
    gridbutton button_ = gridbutton::left;
};
