// The behaviour of a check list (tchecklist.h) apart from drawing: its
// rows, the row with the keyboard's focus, the rows in view, and what the
// mouse, the keys and the wheel do, with the events they fire. Standard
// C++ only; a back end feeds it the toolkit's input and paints from it.
//
// Rows are RowHeight() pixels high from TopRow() on, the width of the list.
// A row is three parts: its check box, a square at the left as high as the
// row; its value, the last ValueWidth() pixels at the right; its text
// between them. A left press on a row makes it the focused row and fires,
// by the part pressed: check (the box), turn (the value: the next one, round
// at the end) or choose (the text); a press below the rows does nothing.
// The keys act on the focused row (the first when none is): Up, Down, Home,
// End, Page Up and Page Down move it and fire nothing, Space fires check,
// Enter choose, Right step up and Left step down (stopping at the ends). A
// focused row moved to comes into view; the wheel scrolls.
#pragma once

#include <functional>

enum class checkpart { box, text, value };
enum class checkkey { up, down, home, end, pageup, pagedown, space, enter, left, right };
enum class checkevent { check, choose, turn, stepup, stepdown };

class checkliststate {
public:
    std::function<void(checkevent, int row)> fire;
    std::function<void()> changed;  // the focus or the view changed: repaint, set the scroll bar

    // The rows, from 0; a focused row beyond them moves to the last.
    int Count() const { return count_; }
    void Count(int count);
    // The row with the keyboard's focus, -1 for none; the program's choice
    // comes into view, with no event.
    int Focus() const { return focus_; }
    void Focus(int row);

    // The size of the list in pixels, a row's height and the value's width
    // (device pixels; at least 1 and 0).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void resize(int width, int height);
    int RowHeight() const { return rowheight_; }
    void RowHeight(int pixels);
    int ValueWidth() const { return valuewidth_; }
    void ValueWidth(int pixels) { valuewidth_ = pixels < 0 ? 0 : pixels; }

    // The first row shown, the rows wholly in view (at least 1), and the
    // scroll bar's range; scroll: the user moved it (no event).
    int TopRow() const { return toprow_; }
    int FullRows() const;
    int MaxTopRow() const;
    void scroll(int toprow);

    // The row at y (-1 below the rows) and the part of it at x.
    int rowat(int y) const;
    checkpart partat(int x) const;

    // The toolkit's input.
    void press(int x, int y);
    void key(checkkey key);
    void wheel(int delta);  // 120 a notch, positive away from the user

private:
    bool view(int toprow);  // no event
    void reveal(int row);
    void notify()
    {
        if (changed)
            changed();
    }
    void fireevent(checkevent e, int row)
    {
        if (fire)
            fire(e, row);
    }

    int count_ = 0, focus_ = -1, toprow_ = 0;
    int width_ = 0, height_ = 0, rowheight_ = 20, valuewidth_ = 0;
    int wheel_ = 0;
};
