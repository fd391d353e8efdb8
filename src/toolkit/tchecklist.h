// A list of rows, each a check box, a text and a value at its right end,
// made when they are shown or read, never all at once (a view over the
// owner's data); a marked row's text is bold. What the mouse, the keys and
// the wheel do is checkliststate's (checkliststate.h): a click on a row's
// box fires OnCheck, on its value OnStep (0: the next value, round at the
// end), on its text OnChoose; on the focused row Space fires OnCheck, Enter
// OnChoose, Right and Left OnStep (1 and -1); the arrows, Home, End and the
// page keys move the focus.
//
// A back end provides:
// - create(parent): the native control on the form, focusable by Tab and by
//   click, with a vertical scroll bar when the rows do not fit; it sets
//   State()'s changed (the scroll bar to TopRow in 0 to MaxTopRow, and a
//   repaint), and its RowHeight and ValueWidth (rowheight and valuewidth
//   at the form's DPI);
// - invalidate(): a repaint of every row, once the handlers have run;
// - the input, fed to State(): resize() with the rows' area, press() with
//   the left button's place, key(), wheel(), scroll();
// - the painting of the rows in view from State() and Row(): the focused
//   row highlighted while the list has the focus (framed without it), the
//   check box checked or not, the text, the value right-aligned;
// - screen readers: the list and its rows, each a check box named by
//   checkrow::name and checked by its box, the focused row focused; after
//   a change of the rows or the focus, once the handlers have run, the
//   system told (tell()).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "checkliststate.h"
#include "tcontrol.h"
#include "tform.h"

struct checkrow {
    bool checked = false;
    bool marked = false;
    std::string text;   // UTF-8
    std::string value;  // "33 %"
    std::string name;   // what a screen reader hears of the row: "Map 3, 1204 cells, shown, 33 %"
};

class TCheckList : public TControl {
public:
    // Designed pixels: a row's height, the value's width.
    static constexpr int rowheight = 20, valuewidth = 64;

    explicit TCheckList(TForm& parent);

    // The rows: setting the count (also to the same one) takes every row
    // anew from OnRow, and so does Refresh.
    int Count() const { return state_.Count(); }
    void Count(int count);
    void Refresh();
    // The focused row, -1 for none; setting it brings it into view, with no
    // event.
    int ItemIndex() const { return state_.Focus(); }
    void ItemIndex(int row);

    std::function<checkrow(int row)> OnRow;
    std::function<void(int row)> OnCheck;
    std::function<void(int row)> OnChoose;
    std::function<void(int row, int by)> OnStep;

    // For the back end: the behaviour it feeds, and a row as the owner
    // gives it (empty beyond the rows).
    checkliststate& State() { return state_; }
    const checkliststate& State() const { return state_; }
    checkrow Row(int row) const;
    // What screen readers are to be told since the back end last asked:
    // the rows anew (their count changed), the rows whose name or check
    // changed, and the focused row's focus while the list has the keyboard's
    // (focused), when it moved or the list just got it.
    struct news {
        bool reorder = false;
        std::vector<int> renamed, rechecked;
        int focus = -1;
    };
    news News(bool focused);

private:
    void create(TForm& parent);  // the back end's
    void invalidate();           // the back end's
    checkliststate state_;
    std::vector<checkrow> told_;  // the rows as screen readers were told them
    int toldfocus_ = -1;          // the row whose focus they were told, -1 while the list has no focus
};
