// The grid's behaviour without a toolkit: input sequences, the events and
// requests they give in order, and where the current cell and the view end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gridcheck.h"
#include "gridlook.h"
#include "gridstate.h"
#include "palette.h"

namespace {

// A cell area of 150 x 100 pixels: 9 columns and 6 rows fit wholly, and a
// tenth column is cut off at the right edge.
constexpr int areawidth = 150, areaheight = 100;

std::string at(int col, int row)
{
    return std::to_string(col) + "," + std::to_string(row);
}

// Plays scripts such as "pL 1,1; m 3,2; rL 3,2" on a grid and logs what it
// asks for: "F" focus, "T+" / "T-" the timer, "D", "C", "U", "DD" the events
// (OnDblClick the last) with the current cell at each ("D1,1"), and "^"
// after an event that is Shifted().
//   pL pR pM <at>  press a button        rL rR rM <at>  release it
//   pL <at> shift  a press with Shift held (shift+double: the second press of a
//                  double-click with Shift held, double: without)
//   m <at>         move the pointer      dL <at>        double-click left
//   t [n]          n timer ticks (1)
//   k <key>        Left, Right, Up, Down, PageUp, PageDown, Home, End, each also as
//                  ctrl+<key>, shift+<key> or ctrl+shift+<key>
//   w <delta>      the wheel, 120 a notch, negative towards the user
//   x              the grid loses the mouse (another window takes it)
//   s c,r          the program selects column c, row r
//   sc c,r         the user scrolls to column c, row r at the top left
//   a c,r,c,r      the program selects the rectangle with these corners
//   z+ z- z0       zoom in, out, to 16    zw <delta>  the wheel with Ctrl
//   l              the pointer leaves the grid's window
//   point, select  a left press on a cell points, or selects (PressSelects)
//   P              logs the pointer's cell ("P3,2"; "P3,-1-" off the cells)
//   ?              logs the current cell ("@3,2")      v   logs the view ("v0,0")
//   S              logs the selection ("S1,1-3,2")     #   logs the cell size ("#16")
// <at> is a cell "c,r" (its middle, where the view shows it now), "@x,y"
// (pixels), "empty" (right of the last column) or "cut" (the column cut off
// at the right edge, in row 0).
struct player {
    gridstate grid;
    gridlook look{grid};
    std::vector<std::string> log;

    bool logpointed = false, loglost = false;  // log pointed ("*"), lost ("L")

    explicit player(int cols = 20, int rows = 20)
    {
        grid.pointed = [this] {
            if (logpointed)
                log.push_back("*");
        };
        grid.lost = [this] {
            if (loglost)
                log.push_back("L");
        };
        grid.fire = [this](gridevent e) {
            const char* names[] = {"D", "C", "U", "DD"};
            log.push_back(names[int(e)] + at(grid.Col(), grid.Row()) + (grid.Shifted() ? "^" : ""));
        };
        grid.timer = [this](bool on) { log.push_back(on ? "T+" : "T-"); };
        grid.focus = [this] { log.push_back("F"); };
        grid.resize(areawidth, areaheight);
        grid.ColCount(cols);
        grid.RowCount(rows);
    }

    void point(const std::string& where, int& x, int& y) const
    {
        if (where == "empty") {
            x = (grid.ColCount() - grid.LeftCol()) * grid.Pitch() + 8;
            y = 5;
        } else if (where == "cut") {
            x = (areawidth + 1) / grid.Pitch() * grid.Pitch() + 2;
            y = 7;
        } else {
            const bool pixels = where[0] == '@';
            char comma;
            std::istringstream(where.substr(pixels ? 1 : 0)) >> x >> comma >> y;
            if (!pixels) {
                x = (x - grid.LeftCol()) * grid.Pitch() + grid.Pitch() / 2;
                y = (y - grid.TopRow()) * grid.Pitch() + grid.Pitch() / 2;
            }
        }
    }

    static gridkey key(const std::string& name)
    {
        const std::pair<const char*, gridkey> keys[] = {
            {"Left", gridkey::left}, {"Right", gridkey::right},   {"Up", gridkey::up},
            {"Down", gridkey::down}, {"PageUp", gridkey::pageup}, {"PageDown", gridkey::pagedown},
            {"Home", gridkey::home}, {"End", gridkey::end},
        };
        for (const auto& [n, k] : keys)
            if (name == n)
                return k;
        ADD_FAILURE() << "unknown key " << name;
        return gridkey::left;
    }

    void play(const std::string& script)
    {
        std::istringstream steps(script);
        for (std::string step; std::getline(steps, step, ';');) {
            std::istringstream words(step);
            std::string op, arg, shift;
            words >> op >> arg >> shift;
            const gridbutton button = op.back() == 'L'   ? gridbutton::left
                                      : op.back() == 'R' ? gridbutton::right
                                                         : gridbutton::middle;
            int x = 0, y = 0;
            if (op == "pL" || op == "pR" || op == "pM") {
                point(arg, x, y);
                grid.press(button, x, y, shift.find("double") != std::string::npos, shift.rfind("shift", 0) == 0);
            } else if (op == "rL" || op == "rR" || op == "rM") {
                point(arg, x, y);
                grid.release(button, x, y);
            } else if (op == "dL") {
                point(arg, x, y);
                grid.press(gridbutton::left, x, y);
                grid.release(gridbutton::left, x, y);
                grid.press(gridbutton::left, x, y, true);
                grid.release(gridbutton::left, x, y);
            } else if (op == "m") {
                point(arg, x, y);
                grid.move(x, y);
            } else if (op == "t") {
                for (int n = arg.empty() ? 1 : std::stoi(arg); n > 0; --n)
                    grid.tick();
            } else if (op == "k") {
                const bool ctrl = arg.rfind("ctrl+", 0) == 0;
                if (ctrl)
                    arg = arg.substr(5);
                const bool shifted = arg.rfind("shift+", 0) == 0;
                grid.key(key(shifted ? arg.substr(6) : arg), ctrl, shifted);
            } else if (op == "w") {
                grid.wheel(std::stoi(arg));
            } else if (op == "x") {
                grid.cancel();
            } else if (op == "l") {
                grid.leave();
            } else if (op == "point" || op == "select") {
                grid.PressSelects(op == "select");
            } else if (op == "P") {
                log.push_back("P" + at(grid.PointerCol(), grid.PointerRow()) + (grid.Pointing() ? "" : "-"));
            } else if (op == "s") {
                char comma;
                std::istringstream(arg) >> x >> comma >> y;
                grid.select(x, y);
            } else if (op == "sc") {
                char comma;
                std::istringstream(arg) >> x >> comma >> y;
                grid.scroll(x, y);
            } else if (op == "a") {
                gridstate::area cells;
                char comma;
                std::istringstream(arg) >> cells.left >> comma >> cells.top >> comma >> cells.right >> comma >>
                    cells.bottom;
                grid.selectarea(cells);
            } else if (op == "S") {
                const gridstate::area s = grid.Selection();
                log.push_back("S" + at(s.left, s.top) + "-" + at(s.right, s.bottom));
            } else if (op == "z+") {
                look.zoomin();
            } else if (op == "z-") {
                look.zoomout();
            } else if (op == "z0") {
                look.actualsize();
            } else if (op == "zw") {
                look.zoomwheel(std::stoi(arg));
            } else if (op == "#") {
                log.push_back("#" + std::to_string(grid.Pitch()));
            } else if (op == "?") {
                log.push_back("@" + at(grid.Col(), grid.Row()));
            } else if (op == "v") {
                log.push_back("v" + at(grid.LeftCol(), grid.TopRow()));
            } else {
                ADD_FAILURE() << "unknown step " << step;
            }
        }
    }

    std::string events() const
    {
        std::string s;
        for (const std::string& e : log)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

struct script {
    const char* name;
    int cols;  // of 20 rows
    const char* input;
    const char* events;
};

void run(const script& c, bool logpointed = false, bool loglost = false)
{
    player p(c.cols);
    p.logpointed = logpointed;
    p.loglost = loglost;
    p.play(c.input);
    EXPECT_EQ(p.events(), c.events) << c.name << ": " << c.input;
}

}  // namespace

TEST(GridState, LeftButton)
{
    const script cases[] = {
        {"click", 20, "pL 2,1; rL 2,1", "F T+ D2,1 T- C2,1 U2,1"},
        {"drag, following the pointer", 20, "pL 1,1; m 3,2; ?; m 4,4; rL 4,4", "F T+ D1,1 @3,2 T- C4,4 U4,4"},
        {"released on another cell without moves", 20, "pL 1,1; rL 5,3", "F T+ D1,1 T- C5,3 U5,3"},
        {"released outside: the cell the drag left current", 20, "pL 1,1; m 3,2; rL @-30,-30",
         "F T+ D1,1 T- C3,2 U3,2"},
        {"released far below", 20, "pL 1,1; m 2,1; m @20,900; rL @20,900", "F T+ D1,1 T- C2,1 U2,1"},
        {"released on the scroll bar's side of the area", 20, "pL 1,1; rL @160,7", "F T+ D1,1 T- C1,1 U1,1"},
        {"no follow over a cell cut off", 20, "pL 1,0; m cut; ?; rL @-1,7", "F T+ D1,0 @1,0 T- C1,0 U1,0"},
        {"a cut-off cell: current at once, in view at the release", 20, "pL cut; ?; v; rL cut; v",
         "F T+ D9,0 @9,0 v0,0 T- C9,0 U9,0 v1,0"},
        {"a cut-off cell released off the cells: in view too", 20, "pL cut; rL @-5,7; v",
         "F T+ D9,0 T- C9,0 U9,0 v1,0"},
        {"no follow after the release", 20, "pL 1,1; rL 1,1; m 4,4; ?", "F T+ D1,1 T- C1,1 U1,1 @1,1"},
        {"double-click", 20, "dL 2,2", "F T+ D2,2 T- C2,2 U2,2 D2,2 U2,2 DD2,2"},
        {"double-click elsewhere", 20, "pL 1,1; rL 1,1; dL 3,2",
         "F T+ D1,1 T- C1,1 U1,1 F T+ D3,2 T- C3,2 U3,2 D3,2 U3,2 DD3,2"},
        {"second press of a double-click, dragged", 20, "dL 2,2; m 5,5; ?",
         "F T+ D2,2 T- C2,2 U2,2 D2,2 U2,2 DD2,2 @2,2"},
    };
    for (const script& c : cases)
        run(c);
}

// Presses that leave the current cell and start no drag: OnMouseDown, and
// OnMouseUp at the release (after a right or middle press only over the
// grid). Releases without a press on the grid fire OnMouseUp wherever.
TEST(GridState, OtherPressesAndReleases)
{
    const script cases[] = {
        {"right click", 20, "pR 2,2; rR 2,2", "D0,0 U0,0"},
        {"middle click, moved", 20, "pM 3,1; m 4,4; rM 4,4", "D0,0 U0,0"},
        {"right released outside", 20, "pR 2,2; rR @-30,5", "D0,0"},
        {"middle released below", 20, "pM 2,2; rM @5,900", "D0,0"},
        {"right released just past the area", 20, "pR 2,2; rR @150,7", "D0,0"},
        {"right released on the area's last pixel", 20, "pR 2,2; rR @149,99", "D0,0 U0,0"},
        {"area without cells", 5, "pL empty; m 2,2; ?; rL 2,2", "D0,0 @0,0 U0,0"},
        {"area without cells, released outside", 5, "pL empty; rL @-30,-30", "D0,0 U0,0"},
        {"area without cells, below the last row", 20, "k ctrl+End; pL @7,99; rL 0,0", "C19,19 D19,19 U19,19"},
        {"right on the area without cells", 5, "pR empty; rR empty", "D0,0 U0,0"},
        {"stray left release", 20, "rL 3,3", "U0,0"},
        {"stray right release", 20, "rR 3,3", "U0,0"},
        {"stray right release outside", 20, "rR @-30,-30", "U0,0"},
        {"right pressed during a left drag", 20, "pL 1,1; pR 2,2; m 3,3; rR 3,3; rL 4,4",
         "F T+ D1,1 D1,1 U3,3 T- C4,4 U4,4"},
        {"left release after a right press", 20, "k Down; pR 2,2; rL 2,2", "C0,1 D0,1 U0,1"},
        {"current cell kept at the press", 20, "k Right; k Down; pR 5,5; rR 5,5", "C1,0 C1,1 D1,1 U1,1"},
    };
    for (const script& c : cases)
        run(c);
}

// The grid loses the mouse during a press: the press is forgotten, so its
// release fires nothing wherever it comes; the drag ends where it is, the
// timer stops, and the next press starts afresh.
TEST(GridState, LostMouse)
{
    const script cases[] = {
        {"a left drag, released on another cell", 20, "pL 1,1; m 3,2; x; rL 5,5; ?; S", "F T+ D1,1 T- @3,2 S3,2-3,2"},
        {"no ticks after it", 20, "pL 1,0; m @400,7; t 2; x; t 3; ?", "F T+ D1,0 T- T- T- T- @3,0"},
        {"a moved pointer moves nothing", 20, "pL 1,1; x; m 4,4; rL 4,4; ?", "F T+ D1,1 T- @1,1"},
        {"the next press starts afresh", 20, "pL 1,1; x; pL 4,4; rL 6,5", "F T+ D1,1 T- F T+ D4,4 T- C6,5 U6,5"},
        {"a right press: its release fires nothing, over the grid too", 20, "pR 2,2; x; rR 2,2", "D0,0"},
        {"a Shift drag keeps the cells selected so far", 20, "pL 1,1 shift; m 3,2; x; rL 5,5; S",
         "F T+ D0,0^ T- S0,0-3,2"},
        {"the second press of a double-click: no OnDblClick", 20, "pL 2,2; rL 2,2; pL 2,2 double; x; rL 2,2",
         "F T+ D2,2 T- C2,2 U2,2 D2,2"},
        {"two buttons held: both forgotten", 20, "pL 1,1; pR 2,2; x; rR 2,2; rL 3,3", "F T+ D1,1 D1,1 T-"},
        {"only the first release after it", 20, "pL 1,1; x; rL 2,2; rL 2,2", "F T+ D1,1 T- U1,1"},
        {"without a press: nothing forgotten, a stray release still fires", 20, "x; rL 3,3; x", "U0,0"},
        {"after the release: nothing forgotten", 20, "pL 1,1; rL 1,1; x; rR 2,2", "F T+ D1,1 T- C1,1 U1,1 U1,1"},
    };
    for (const script& c : cases)
        run(c);
}

// A left press that points (the painting tools): the focus and OnMouseDown,
// OnMouseUp at the release wherever it comes, and no drag, no timer, no
// move of the current cell or the selection. A change of what a press does
// forgets the press held.
TEST(GridState, PointingPresses)
{
    const script cases[] = {
        {"a press and release move nothing", 20, "point; k Down; pL 2,1; m 4,4; rL 4,4; ?; S",
         "C0,1 F D0,1 U0,1 @0,1 S0,1-0,1"},
        {"released outside", 20, "point; pL 2,1; m @-30,-30; rL @-30,-30", "F D0,0 U0,0"},
        {"with Shift: no selection", 20, "point; pL 2,1 shift; rL 5,5; S", "F D0,0^ U0,0^ S0,0-0,0"},
        {"a double-click", 20, "point; dL 2,2", "F D0,0 U0,0 D0,0 U0,0 DD0,0"},
        {"off the cells: no focus", 5, "point; pL empty; rL empty", "D0,0 U0,0"},
        {"a right press as ever", 20, "point; pR 2,2; rR 2,2", "D0,0 U0,0"},
        {"the keys as ever", 20, "point; k Right; k shift+Down; S", "C1,0 S1,0-1,1"},
        {"selecting again", 20, "point; select; pL 2,1; rL 2,1", "F T+ D2,1 T- C2,1 U2,1"},
        {"a change during a drag forgets it", 20, "pL 1,1; point; rL 2,2; ?", "F T+ D1,1 T- L @1,1"},
        {"and during a press that points", 20, "point; pL 1,1; select; rL 2,2", "F D0,0 L"},
        {"no change, nothing forgotten", 20, "point; pL 1,1; point; rL 2,2", "F D0,0 U0,0"},
    };
    for (const script& c : cases)
        run(c, false, true);
}

// The pointer's cell in the view at each press, move and release, with or
// without a button held, also outside the grid; pointed for each new cell,
// and as the pointer comes onto the cells or leaves them.
TEST(GridState, Pointer)
{
    const script cases[] = {
        {"at first nowhere", 20, "P", "P-1,-1-"},
        {"hovering", 20, "m 3,2; P; m 3,2; m @50,37; P", "* P3,2 P3,2"},
        {"off the cells, left and above", 20, "m @-1,7; P; m @-17,-16; P", "* P-1,0- * P-2,-1-"},
        {"a cell cut off at the edge is a cell", 20, "m cut; P", "* P9,0"},
        {"past the area", 20, "m @150,7; P", "* P9,0-"},
        {"past the last column", 5, "m empty; P", "* P5,0-"},
        {"leaving", 20, "m 2,2; l; P; l", "* * P2,2-"},
        {"in the view scrolled", 20, "sc 3,4; m 5,6; m 1,1; P", "* * P1,1-"},
        {"a press and a release tell it first", 20, "pR 2,2; rR 4,4; P", "* D0,0 * U0,0 P4,4"},
        {"a drag", 20, "pL 1,1; m 2,1; rL 3,1", "* F T+ D1,1 * * T- C3,1 U3,1"},
    };
    for (const script& c : cases)
        run(c, true);
}

// The same through gridcheck: presses that point and select, a change of
// what a press does during a drag, and one that changes nothing (the drag
// goes on, its timer too), hovering and leaving.
TEST(GridState, PressModesKeepThePromises)
{
    for (const bool point : {false, true}) {
        gridstate grid;
        gridcheck check(grid);
        check.resize(areawidth, areaheight);
        check.ColCount(20);
        check.RowCount(20);
        check.move(30, 30);
        check.pressselects(!point);
        check.press(gridbutton::left, 40, 40);
        check.pressselects(!point);
        check.move(400, 60);
        check.tick();
        check.release(gridbutton::left, 100, 80);
        check.press(gridbutton::left, 20, 20, false, true);
        check.pressselects(point);
        check.release(gridbutton::left, 20, 20);
        check.leave();
        check.press(gridbutton::right, -5, 20);
        check.release(gridbutton::right, 20, 20);
        EXPECT_EQ(check.problem(), "") << point;
    }
}

// The same through gridcheck, which holds the grid to gridstate.h's
// promises after every input: a press, the mouse lost, a release on
// another cell.
TEST(GridState, LostMouseKeepsThePromises)
{
    for (const gridbutton b : {gridbutton::left, gridbutton::right, gridbutton::middle})
        for (const bool shift : {false, true}) {
            gridstate grid;
            gridcheck check(grid);
            check.resize(areawidth, areaheight);
            check.ColCount(20);
            check.RowCount(20);
            check.key(gridkey::right);
            check.press(b, 40, 40, false, shift);
            check.move(400, 60);
            check.tick();
            check.cancel();
            check.tick();
            check.release(b, 100, 80);
            check.press(b, 20, 20);
            check.release(b, 20, 20);
            EXPECT_EQ(check.problem(), "") << int(b) << (shift ? " with Shift" : "");
        }
}

// Keys and the wheel fire OnClick only, and only for a move; the current
// cell comes into view.
TEST(GridState, KeysAndWheel)
{
    const script cases[] = {
        {"arrows", 20, "k Right; k Down; k Down; k Left; k Up", "C1,0 C1,1 C1,2 C0,2 C0,1"},
        {"arrows at the edge", 20, "k Left; k Up; k Home; k ctrl+Home", ""},
        {"home and end", 20, "k End; k ctrl+End; k Home; k ctrl+Home", "C19,0 C19,19 C0,19 C0,0"},
        {"end scrolls", 20, "k ctrl+End; v; k ctrl+Home; v", "C19,19 v11,14 C0,0 v0,0"},
        {"pages", 20, "k PageDown; k PageUp", "C0,6 C0,0"},
        {"pages at the end", 20, "k PageDown; k PageDown; k PageDown; k PageDown; k PageDown",
         "C0,6 C0,12 C0,18 C0,19"},
        {"ctrl pages: the view's last and first row", 20, "k ctrl+PageDown; k ctrl+PageUp", "C0,5 C0,0"},
        {"ctrl arrows: a view's width", 20, "k ctrl+Right; k ctrl+Left", "C9,0 C0,0"},
        {"end of a small grid", 5, "k ctrl+End; k Right; k Down", "C4,19"},
        {"wheel", 20, "w -120; w -120; w 120", "C0,1 C0,2 C0,1"},
        {"wheel at the top", 20, "w 120", ""},
        {"wheel two notches", 20, "w -240", "C0,1 C0,2"},
        {"wheel half notches", 20, "w -60; w -60; w -60", "C0,1"},
        {"wheel at the bottom", 20, "k ctrl+End; w -120", "C19,19"},
        {"wheel scrolls", 20, "w -720; w -120; v", "C0,1 C0,2 C0,3 C0,4 C0,5 C0,6 C0,7 v0,2"},
        {"keys after a drag", 20, "pL 1,1; rL 2,2; k Right", "F T+ D1,1 T- C2,2 U2,2 C3,2"},
    };
    for (const script& c : cases)
        run(c);
}

// Held outside the fully visible cells, the left button moves the current
// cell one cell a tick towards that side, scrolling it into view, without
// events, up to the first or last column or row; the release fires OnClick
// and OnMouseUp on the cell reached.
TEST(GridState, Autoscroll)
{
    const script cases[] = {
        {"right, one cell a tick", 20, "pL 1,0; m @400,7; t 3; ?", "F T+ D1,0 @4,0"},
        {"right to the last column", 20, "pL 1,0; m 2,0; m @400,7; t 30; ?; v; rL @400,7",
         "F T+ D1,0 @19,0 v11,0 T- C19,0 U19,0"},
        {"down", 20, "pL 0,0; m @7,400; t 30; ?; v", "F T+ D0,0 @0,19 v0,14"},
        {"down right", 20, "pL 0,0; m @400,400; t 30; ?", "F T+ D0,0 @19,19"},
        {"left", 20, "k ctrl+End; k Up; pL 19,18; m @-40,20; t 30; ?; v", "C19,19 C19,18 F T+ D19,18 @0,18 v0,14"},
        {"up", 20, "k ctrl+End; k Left; pL 18,19; m @20,-40; t 30; ?; v", "C19,19 C18,19 F T+ D18,19 @18,0 v11,0"},
        {"over the cut-off column", 20, "pL 8,0; m cut; t; ?", "F T+ D8,0 @9,0"},
        {"beside the cells, a grid smaller than the area", 5, "pL 1,0; m empty; t 10; ?", "F T+ D1,0 @4,0"},
        {"the pointer back over the cells", 20, "pL 1,0; m @400,7; t 2; m 5,0; t 2; ?", "F T+ D1,0 @5,0"},
        {"released outside after ticks", 20, "pL 1,1; m @-5,7; t 3; rL @-5,7", "F T+ D1,1 T- C0,1 U0,1"},
        {"a tick after the release stops the timer", 20, "pL 1,1; rL 1,1; t 2", "F T+ D1,1 T- C1,1 U1,1 T- T-"},
        {"no ticks without a drag", 20, "pR 1,1; m @400,7; t 3; ?", "D0,0 T- T- T- @0,0"},
    };
    for (const script& c : cases)
        run(c);
}

// ColCount and RowCount: below 1 becomes 1; the current cell and the view
// move inside without an event.
TEST(GridState, Counts)
{
    const struct {
        int cols, rows;
        int wantcols, wantrows;
        int col, row;
        int leftcol, toprow;
    } cases[] = {
        {0, 0, 1, 1, 0, 0, 0, 0},        {-5, 3, 1, 3, 0, 2, 0, 0},
        {3, 4, 3, 4, 2, 3, 0, 0},        {12, 10, 12, 10, 12 - 1, 10 - 1, 3, 4},
        {15, 20, 15, 20, 14, 19, 6, 14}, {256, 300, 256, 300, 14, 19, 11, 14},
    };
    for (const auto& c : cases) {
        player p;
        p.play("k ctrl+End; k Left; k Left; k Left; k Left; k Left; v");
        EXPECT_EQ(p.events(), "C19,19 C18,19 C17,19 C16,19 C15,19 C14,19 v11,14");
        p.log.clear();
        p.grid.ColCount(c.cols);
        p.grid.RowCount(c.rows);
        EXPECT_EQ(p.grid.ColCount(), c.wantcols) << c.cols;
        EXPECT_EQ(p.grid.RowCount(), c.wantrows) << c.rows;
        EXPECT_EQ(at(p.grid.Col(), p.grid.Row()), at(c.col, c.row)) << c.cols << "x" << c.rows;
        EXPECT_EQ(at(p.grid.LeftCol(), p.grid.TopRow()), at(c.leftcol, c.toprow)) << c.cols << "x" << c.rows;
        EXPECT_EQ(p.events(), "");
    }
}

// A fresh grid: 5 x 5 cells, the current cell and the view at 0,0.
TEST(GridState, Fresh)
{
    gridstate grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(at(grid.Col(), grid.Row()), "0,0");
    EXPECT_EQ(at(grid.LeftCol(), grid.TopRow()), "0,0");
    EXPECT_EQ(grid.FullCols(), 1);
}

// The view: what fits wholly, the scroll range, the user's scrolling kept
// in range, and a larger area pulling the view back; never an event.
TEST(GridState, View)
{
    player p;
    EXPECT_EQ(p.grid.FullCols(), 9);
    EXPECT_EQ(p.grid.FullRows(), 6);
    EXPECT_EQ(p.grid.MaxLeftCol(), 11);
    EXPECT_EQ(p.grid.MaxTopRow(), 14);
    int changes = 0;
    p.grid.changed = [&] { ++changes; };
    p.grid.scroll(5, 50);
    EXPECT_EQ(at(p.grid.LeftCol(), p.grid.TopRow()), "5,14");
    EXPECT_EQ(changes, 1);
    p.grid.scroll(5, 14);
    EXPECT_EQ(changes, 1);
    p.grid.scroll(-3, 2);
    EXPECT_EQ(at(p.grid.LeftCol(), p.grid.TopRow()), "0,2");
    p.grid.resize(20 * p.grid.Pitch() - 1, 10 * p.grid.Pitch() - 1);
    EXPECT_EQ(p.grid.FullCols(), 20);
    EXPECT_EQ(at(p.grid.LeftCol(), p.grid.TopRow()), "0,2");
    p.grid.scroll(0, 20);
    EXPECT_EQ(at(p.grid.LeftCol(), p.grid.TopRow()), "0,10");
    p.grid.resize(400, 400);
    EXPECT_EQ(at(p.grid.LeftCol(), p.grid.TopRow()), "0,0");
    EXPECT_EQ(at(p.grid.Col(), p.grid.Row()), "0,0");
    // a press lands on the cell under the pointer in the scrolled view
    p.grid.resize(areawidth, areaheight);
    p.grid.scroll(4, 3);
    p.play("pL @20,20; rL @20,20");
    EXPECT_EQ(p.events(), "F T+ D5,4 T- C5,4 U5,4");
}

// The selection: Shift with a key, a press, a drag or the timer's ticks moves
// its far corner and leaves the current cell (and fires what the same input
// fires without Shift, Shifted); the program's rectangle; what collapses it
// to the current cell.
TEST(GridState, Selection)
{
    const script cases[] = {
        {"Shift+arrows from the current cell, no event", 20,
         "k Right; k Down; k shift+Right; k shift+Right; k shift+Down; ?; S", "C1,0 C1,1 @1,1 S1,1-3,2"},
        {"Shift+arrows back across the current cell", 20,
         "s 3,3; k shift+Left; k shift+Left; k shift+Up; S; k shift+Right; k shift+Right; k shift+Right; S",
         "S1,2-3,3 S3,2-4,3"},
        {"Shift+End, Ctrl+Shift+Home: the far corner scrolled into view", 20,
         "s 5,5; k shift+End; S; v; k ctrl+shift+Home; S; v", "S5,5-19,5 v11,0 S0,0-5,5 v0,0"},
        {"Shift+PageDown", 20, "k shift+PageDown; S", "S0,0-0,6"},
        {"a plain key that moves collapses", 20, "k shift+End; k Down; S", "C0,1 S0,1-0,1"},
        {"a plain key at the edge collapses too", 20, "k shift+Right; k shift+Down; k Left; ?; S", "@0,0 S0,0-0,0"},
        {"the whole grid: the current cell stays", 20, "s 4,3; a 0,0,19,19; ?; S", "@4,3 S0,0-19,19"},
        {"then Shift moves the corner farthest from the current cell", 20, "s 4,3; a 0,0,19,19; k shift+Left; S",
         "S4,3-18,19"},
        {"the program's rectangle: any corners, inside the grid, with the current cell", 20, "s 4,3; a 30,-2,6,1; S",
         "S4,0-19,3"},
        {"the program's choice of the current cell collapses", 20, "k shift+Right; s 3,3; S", "S3,3-3,3"},
        {"Shift+click: the events of a click, Shifted", 20, "k Right; pL 4,3 shift; rL 4,3; ?; S",
         "C1,0 F T+ D1,0^ T- C1,0^ U1,0^ @1,0 S1,0-4,3"},
        {"Shift drag: the far corner follows the pointer", 20, "pL 1,1 shift; m 3,2; S; m 5,4; rL 5,4; S",
         "F T+ D0,0^ S0,0-3,2 T- C0,0^ U0,0^ S0,0-5,4"},
        {"Shift drag out to the right: a cell a tick", 20, "s 2,2; pL 3,2 shift; m @400,7; t 3; S; v; rL @400,7; S",
         "F T+ D2,2^ S2,2-6,2 v0,0 T- C2,2^ U2,2^ S2,2-6,2"},
        {"Shift drag to the last column, released off the cells", 20, "pL 1,0 shift; m @400,7; t 30; S; v; rL @400,7",
         "F T+ D0,0^ S0,0-19,0 v11,0 T- C0,0^ U0,0^"},
        {"Shift+Right during a plain drag: kept off the cells, gone when the cell follows", 20,
         "pL 1,1; k shift+Right; m @-30,7; S; m 3,3; S; rL 3,3", "F T+ D1,1 S1,1-2,1 S3,3-3,3 T- C3,3 U3,3"},
        {"a plain click collapses", 20, "k shift+Right; k shift+Down; pL 5,5; rL 5,5; S",
         "F T+ D5,5 T- C5,5 U5,5 S5,5-5,5"},
        {"a right click keeps the selection", 20, "k shift+Right; pR 4,4 shift; rR 4,4; S; pR 4,4; rR 4,4",
         "D0,0^ U0,0^ S0,0-1,0 D0,0 U0,0"},
        {"Shift belongs to each button's press", 20, "pL 1,1 shift; pR 2,2; rR 2,2; rL 3,3",
         "F T+ D0,0^ D0,0 U0,0 T- C0,0^ U0,0^"},
        {"the wheel collapses when it moves", 20, "k shift+Right; w 120; S; w -120; S", "S0,0-1,0 C0,1 S0,1-0,1"},
        {"a double-click with Shift", 20, "pL 2,2; rL 2,2; pL 2,2 shift+double; rL 2,2",
         "F T+ D2,2 T- C2,2 U2,2 D2,2^ U2,2^ DD2,2^"},
        {"no OnDblClick off the cells", 5, "pL empty; rL empty; pL empty double; rL empty", "D0,0 U0,0 D0,0 U0,0"},
        {"OnDblClick after a release off the grid", 20, "pL 2,2; rL 2,2; pL 2,2 double; rL @-30,-30",
         "F T+ D2,2 T- C2,2 U2,2 D2,2 U2,2 DD2,2"},
    };
    for (const script& c : cases)
        run(c);
}

// A smaller grid cuts the selection; the current cell stays inside it.
TEST(GridState, SelectionFollowsTheSize)
{
    gridstate grid;
    gridcheck check(grid);
    check.resize(150, 100);
    check.ColCount(20);
    check.RowCount(20);
    check.select(6, 6);
    check.key(gridkey::end, true, true);
    check.ColCount(10);
    check.RowCount(4);
    EXPECT_EQ(check.problem(), "");
    const gridstate::area s = grid.Selection();
    EXPECT_EQ(at(s.left, s.top) + "-" + at(s.right, s.bottom), "6,3-9,3");
    EXPECT_EQ(at(grid.Col(), grid.Row()), "6,3");
}

// The program's choice of the current cell: kept inside the grid, scrolled
// into view, and no event.
TEST(GridState, Select)
{
    const script cases[] = {
        {"a cell in view", 20, "s 3,2; ?; v", "@3,2 v0,0"},
        {"a cell past the view", 20, "s 15,12; ?; v", "@15,12 v7,7"},
        {"back to the top", 20, "s 15,12; s 1,0; ?; v", "@1,0 v1,0"},
        {"outside the grid", 20, "s 40,-3; ?", "@19,0"},
        {"then a key", 20, "s 4,4; k Right", "C5,4"},
    };
    for (const script& c : cases)
        run(c);
}

// Each cell size on the 150 x 100 area with 20 x 20 cells: what fits
// wholly, the scroll range, the cell under a point (none where the cells
// end), and whether letters and lines show.
TEST(GridLook, Sizes)
{
    const struct {
        int pitch;
        int fullcols, fullrows, maxleftcol, maxtoprow;
        const char* under;  // the cells under @100,50, @2p-1,0 and @2p,0
        bool detailed;
        int cellsize;
    } cases[] = {
        {4, 37, 25, 0, 0, "none 1,0 2,0", false, 4}, {6, 25, 16, 0, 4, "16,8 1,0 2,0", false, 6},
        {8, 18, 12, 2, 8, "12,6 1,0 2,0", true, 7},  {12, 12, 8, 8, 12, "8,4 1,0 2,0", true, 11},
        {16, 9, 6, 11, 14, "6,3 1,0 2,0", true, 15}, {24, 6, 4, 14, 16, "4,2 1,0 2,0", true, 23},
        {32, 4, 3, 16, 17, "3,1 1,0 2,0", true, 31},
    };
    for (const auto& c : cases) {
        player p;
        // from 16 to the size by steps
        while (p.grid.Pitch() < c.pitch && p.look.CanZoomIn())
            p.look.zoomin();
        while (p.grid.Pitch() > c.pitch && p.look.CanZoomOut())
            p.look.zoomout();
        ASSERT_EQ(p.grid.Pitch(), c.pitch);
        EXPECT_EQ(p.grid.FullCols(), c.fullcols) << c.pitch;
        EXPECT_EQ(p.grid.FullRows(), c.fullrows) << c.pitch;
        EXPECT_EQ(p.grid.MaxLeftCol(), c.maxleftcol) << c.pitch;
        EXPECT_EQ(p.grid.MaxTopRow(), c.maxtoprow) << c.pitch;
        std::string under;
        for (const auto& [x, y] : {std::pair{100, 50}, {2 * c.pitch - 1, 0}, {2 * c.pitch, 0}}) {
            int col, row;
            under += (under.empty() ? "" : " ") + (p.grid.cellat(x, y, col, row) ? at(col, row) : "none");
        }
        EXPECT_EQ(under, c.under) << c.pitch;
        EXPECT_EQ(p.look.Detailed(), c.detailed) << c.pitch;
        EXPECT_EQ(p.look.CellSize(), c.cellsize) << c.pitch;
        EXPECT_EQ(p.events(), "") << c.pitch;
    }
}

// Zoom keeps the current cell current and in view, at its place in the
// area where the scroll range allows; it fires no event, and a drag goes on
// at the new size.
TEST(GridLook, Zoom)
{
    const script cases[] = {
        {"in and out through every step", 20, "#; z+; #; z+; #; z+; #; z0; #; z-; #; z-; #; z-; #; z-; #",
         "#16 #24 #32 #32 #16 #12 #8 #6 #4"},
        {"out at the smallest", 20, "z-; z-; z-; z-; z-; #; z0; #", "#4 #16"},
        {"in and out: the cell keeps its place", 20, "s 5,3; z+; v; ?; z-; v", "v2,1 @5,3 v1,0"},
        {"in on the last cell", 20, "k ctrl+End; v; z+; z+; v; ?", "C19,19 v11,14 v16,17 @19,19"},
        {"out to the whole grid", 20, "k ctrl+End; z-; z-; z-; z-; v; ?", "C19,19 v0,0 @19,19"},
        {"a cell scrolled out of view comes back", 20, "s 1,1; sc 11,14; v; z+; v; ?", "v11,14 v1,1 @1,1"},
        {"the wheel with Ctrl", 20, "zw 120; #; zw -360; #; zw 60; #; zw 60; #", "#24 #8 #8 #12"},
        {"the wheel past the ends", 20, "zw 1200; #; zw -1200; #", "#32 #4"},
        {"a drag zoomed out ends on the cell under the pointer", 20, "pL 2,2; z-; z-; m 15,10; rL 15,10",
         "F T+ D2,2 T- C15,10 U15,10"},
        {"the cells under the pointer at 8 pixels", 20, "z-; z-; pL 10,11; rL 17,3", "F T+ D10,11 T- C17,3 U17,3"},
        {"keys page by the view at the size", 20, "z-; z-; k PageDown; k ctrl+Right", "C0,12 C18,12"},
    };
    for (const script& c : cases)
        run(c);
}

// Every zoom step and the colour view keep the selection and its anchor (the
// current cell), and the current cell in view: selections at each corner
// of the map, one at the last zoom step, one larger than the view, one
// during a Shift drag.
TEST(GridLook, ZoomKeepsTheSelection)
{
    const struct {
        const char* name;
        const char* setup;
        const char* selected;  // the selection and the current cell after setup
    } selections[] = {
        {"top left", "k shift+Right; k shift+Right; k shift+Down", "S0,0-2,1 @0,0"},
        {"top right", "k End; k shift+Left; k shift+Left; k shift+Down", "S17,0-19,1 @19,0"},
        {"bottom left", "k ctrl+End; k Home; k shift+Up; k shift+Right; k shift+Right", "S0,18-2,19 @0,19"},
        {"bottom right, the current cell inside", "s 18,18; a 17,17,19,19", "S17,17-19,19 @18,18"},
        {"at the last zoom step", "z+; z+; s 5,5; k shift+Right; k shift+Down", "S5,5-6,6 @5,5"},
        {"at the first zoom step", "z-; z-; z-; z-; s 12,3; k shift+Left", "S11,3-12,3 @12,3"},
        {"larger than the view", "s 10,10; a 0,0,19,19", "S0,0-19,19 @10,10"},
        {"during a Shift drag", "s 2,2; pL 6,5 shift; m 8,4", "S2,2-8,4 @2,2"},
    };
    const struct {
        const char* name;
        std::function<void(gridcheck&)> step;
    } steps[] = {
        {"Ctrl+Plus", [](gridcheck& c) { c.zoomin(); }},
        {"Ctrl+Minus", [](gridcheck& c) { c.zoomout(); }},
        {"Ctrl+Minus to the smallest",
         [](gridcheck& c) {
             for (int i = 0; i < 4; ++i)
                 c.zoomout();
         }},
        {"Ctrl+0", [](gridcheck& c) { c.actualsize(); }},
        {"Ctrl with the wheel away", [](gridcheck& c) { c.zoomwheel(240); }},
        {"Ctrl with the wheel towards", [](gridcheck& c) { c.zoomwheel(-120); }},
        {"Ctrl+K", [](gridcheck& c) { c.colours(true); }},
    };
    for (const auto& sel : selections)
        for (const auto& step : steps) {
            player p;
            p.play(sel.setup);
            p.log.clear();
            p.play("S; ?");
            ASSERT_EQ(p.events(), sel.selected) << sel.name;
            gridcheck check(p.grid);
            step.step(check);
            EXPECT_EQ(check.problem(), "") << sel.name << ", " << step.name;
            p.log.clear();
            p.play("S; ?");
            EXPECT_EQ(p.events(), sel.selected) << sel.name << ", " << step.name;
            const gridstate& g = p.grid;
            EXPECT_TRUE(g.Col() >= g.LeftCol() && g.Col() < g.LeftCol() + g.FullCols() && g.Row() >= g.TopRow() &&
                        g.Row() < g.TopRow() + g.FullRows())
                << sel.name << ", " << step.name << ": the current cell is out of view";
        }
}

// The colour view's letters: black or white, whichever stands out more on
// the cell's colour; every colour of the palette gets at least the contrast
// of 4.5 to 1 that small text needs.
TEST(GridLook, Ink)
{
    const struct {
        std::uint32_t colour;
        std::uint32_t ink;
    } cases[] = {
        {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x0000FF, 0xFFFFFF}, {0xFFFF00, 0x000000},
        {0xFF0000, 0x000000}, {0x008000, 0xFFFFFF}, {0x757575, 0xFFFFFF}, {0x767676, 0x000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridlook::ink(c.colour), c.ink) << std::hex << c.colour;

    auto luminance = [](std::uint32_t colour) {
        double l = 0;
        const double weight[3] = {0.0722, 0.7152, 0.2126};
        for (int k = 0; k < 3; ++k) {
            const double v = double((colour >> (8 * k)) & 0xFF) / 255;
            l += weight[k] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    for (int v = 0; v < 256; ++v) {
        const rgb c = palette[std::size_t(v)];
        const std::uint32_t colour = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
        const double a = luminance(colour), b = luminance(gridlook::ink(colour));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << v;
    }
}

// Input that the grid's fuzzer found trouble with, one row each: the grid
// keeps every promise of gridstate.h (checked by gridcheck) and ends where
// it should, at once.
TEST(GridState, ExtremeInput)
{
    const struct {
        const char* name;
        std::function<void(gridcheck&)> input;
        const char* end;  // the current cell and the view: "col,row v leftcol,toprow"
    } cases[] = {
        {"a wheel turn of millions of notches moves to the last row and stops",
         [](gridcheck& c) {
             c.resize(200, 160);
             c.ColCount(40);
             c.RowCount(992);
             c.wheel(-1902311415);
         },
         "0,991 v0,982"},
        {"counts beyond maxcount are maxcount",
         [](gridcheck& c) {
             c.RowCount(INT_MAX);
             c.ColCount(INT_MAX);
             c.wheel(INT_MIN);
             c.key(gridkey::end);
         },
         "65535,65535 v65535,65535"},
        {"a size beyond maxsize is maxsize",
         [](gridcheck& c) {
             c.resize(INT_MAX, INT_MAX);
             c.ColCount(INT_MAX);
             c.key(gridkey::end);
             c.key(gridkey::right, true);
             c.key(gridkey::pagedown);
         },
         "65535,4 v0,0"},
        {"a left release off the cells after the view moved away brings the current cell back",
         [](gridcheck& c) {
             c.resize(150, 100);
             c.ColCount(20);
             c.RowCount(20);
             c.press(gridbutton::left, 7, 7);
             c.scroll(10, 10);
             c.release(gridbutton::left, -5, 7);
         },
         "0,0 v0,0"},
        {"Ctrl with a turn of millions of notches stops at the last step, then at the first",
         [](gridcheck& c) {
             c.resize(200, 160);
             c.ColCount(INT_MAX);
             c.RowCount(INT_MAX);
             c.key(gridkey::end, true);
             c.zoomwheel(INT_MAX);
             c.zoomwheel(INT_MIN);
             c.zoomwheel(INT_MIN);
         },
         "65535,65535 v65486,65496"},
    };
    for (const auto& c : cases) {
        gridstate grid;
        gridcheck check(grid);
        c.input(check);
        EXPECT_EQ(check.problem(), "") << c.name;
        EXPECT_EQ(at(grid.Col(), grid.Row()) + " v" + at(grid.LeftCol(), grid.TopRow()), c.end) << c.name;
    }
}
