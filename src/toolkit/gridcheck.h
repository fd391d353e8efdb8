// The promises of gridstate.h, checked: a gridcheck feeds a gridstate the
// toolkit's input and, after every input, checks what gridstate.h promises
// from the outside (the state's values, the events fired and their order,
// the timer) without looking at how it is done; and those of gridlook.h for
// zoom and the colour view, through a gridlook of its own over the grid. The grid's fuzzer drives it
// with arbitrary input; tests can drive it too.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "gridlook.h"
#include "gridstate.h"

class gridcheck {
public:
    // Takes over the grid's fire, timer, focus, pointed and lost.
    explicit gridcheck(gridstate& grid);

    // What the grid's owner does with them, run after they are checked (an
    // owner that changes no state of the grid from them, such as the
    // painting tools).
    std::function<void(gridevent)> onfire;
    std::function<void()> onpointed, onlost;

    // The grid's input, passed on and checked.
    void ColCount(int count);
    void RowCount(int count);
    void resize(int width, int height);
    void scroll(int leftcol, int toprow);
    void select(int col, int row);
    void press(gridbutton button, int x, int y, bool doubleclick = false, bool shift = false, bool ctrl = false);
    void move(int x, int y);
    void release(gridbutton button, int x, int y);
    void tick();
    void key(gridkey key, bool ctrl = false, bool shift = false);
    void wheel(int delta);
    void cancel();
    void leave();
    void pressselects(bool on);
    void zoomin();
    void zoomout();
    void actualsize();
    void zoomwheel(int delta);
    void colours(bool on);

    const gridlook& look() const { return look_; }
    void selectarea(const gridstate::area& cells);

    // The first promise broken, with the input that broke it; empty while
    // every promise holds.
    const std::string& problem() const { return problem_; }

private:
    struct snapshot {
        int cols, rows, col, row, leftcol, toprow, pitch;
        gridstate::area sel;
        int farcol, farrow;  // the selection's corner farthest from the current cell
    };
    snapshot now() const;
    void begin(const char* input, std::initializer_list<int> args, const char* first = nullptr);
    void fail(const std::string& what);
    void expect(bool holds, const char* what)
    {
        if (!holds)
            fail(what);
    }
    void expectevents(std::initializer_list<gridevent> events);
    // after a press, move or release at x, y: the pointer's cell in the view
    // of before, and pointed run once when that is news
    void expectpointer(const snapshot& before, int x, int y);
    void forget();  // the model of cancel(): the presses held forgotten
    void invariants();
    bool currentinview() const;
    void expectzoom(const snapshot& before, int pitch, int wantpitch);
    bool inview(int col, int row) const;
    bool alone() const;                    // the current cell alone selected
    bool between(int col, int row) const;  // the cells from the current one to (col, row) selected

    gridstate& grid_;
    gridlook look_;
    struct {
        const char* name;
        const char* first;  // a button's name, or null
        int args[2];
        int count;
    } input_{};  // the input being checked
    std::string problem_;
    std::vector<gridevent> events_;    // fired by the input being checked
    bool timer_ = false;               // the tick timer runs
    bool focused_ = false;             // the input took the focus
    bool dragging_ = false;            // a left drag from a cell is on
    unsigned pressed_ = 0;             // buttons pressed on the grid
    unsigned forgotten_ = 0;           // buttons whose press cancel() forgot, not yet released
    int pointerx_ = 0, pointery_ = 0;  // the pointer during the drag
    bool extending_ = false;           // that drag moves the selection's far corner
    unsigned shifted_ = 0;             // buttons pressed on the grid with Shift held
    bool shiftedevents_ = false;       // the input's events are to be Shifted()
    bool shiftedwrong_ = false;        // an event's Shifted() was not that
    bool doubleclick_ = false;         // the left button's last press was a
                                       // double-click's second, on a cell
    bool pressselects_ = true;         // a left press on a cell selects
    struct pointer {
        int col = -1, row = -1;
        bool on = false;
        bool operator==(const pointer&) const = default;
    } pointer_;                   // where the pointer was last told to be
    int pointed_ = 0;             // pointed ran this many times in the input
    int lost_ = 0;                // lost ran this many times in the input
    const gridbutton* button_{};  // the button whose events the input fires, if any
    bool buttonwrong_ = false;    // an event's Button() was another
};
