// Turns arbitrary bytes into the toolkit's input for the grid (presses,
// moves and releases of each button, double-clicks, ticks, the mouse lost
// during a press, the pointer leaving, keys, wheel turns, each press and key
// also with Shift held, new counts, sizes, scroll positions, the program's
// choice of the current cell and of the selection, zoom steps by the keys and
// by the wheel, and the colour view) and checks the grid's promises after
// every input; and drives the editor state with the grid's events as the
// window does, on a document of two maps: each tool chosen (the grid's
// presses pointing for the painting and selection tools, with Shift and
// Ctrl), brushes of a cell or a block, the map edited, undo and redo, the
// selection's commands (Select all, none, the inverse, Delete, Copy then
// Paste, the cell dialog's fill, Fill selection with brush, the flips and
// turns of the cells selected and of the brush, Space with Shift and
// Ctrl), the maps shown and their strengths (a command: the press held lost
// first). Every edit is one step of its history; at the end, undoing every
// step gives back the document's first bytes (and the editor state finds it
// unchanged), and redoing them all the bytes that every step done gives.
// The low four bits of an input's first byte choose the input, the high
// bits vary it (ticks: 3, the mouse lost: 0x83; the window's tools: 0x43 a
// tool, 0x53 a brush, 0x63 a command, 0x73 the pointer leaving; a press's
// button byte: 0x80 a double-click, 0x40 Shift, 0x20 Ctrl).
// Counts, sizes and wheel turns take any int; positions mostly stay near
// the grid, as a pointer does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <memory>
#include <string>

#include "editorstate.h"
#include "gridcheck.h"
#include "gridstate.h"

namespace {

class script {
public:
    script(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool more() const { return p_ < end_; }
    std::uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
    // A pixel position: -128..127 from one byte, or any 16-bit value
    int position()
    {
        const std::uint8_t b = byte();
        if (b != 0x80)
            return int(std::int8_t(b)) * 3;
        return int(std::int16_t(std::uint16_t(byte() | byte() << 8)));
    }
    // A small count from one byte, or (after 0xFF) any int
    int number()
    {
        const std::uint8_t b = byte();
        return b == 0xFF ? anyint() : int(std::int8_t(b));
    }
    // A size in pixels: up to 254 * 4, or (after 0xFF) any int
    int size()
    {
        const std::uint8_t b = byte();
        return b == 0xFF ? anyint() : b * 4;
    }
    int anyint()
    {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= std::uint32_t(byte()) << (8 * k);
        int n;
        std::memcpy(&n, &v, sizeof n);
        return n;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

gridbutton button(std::uint8_t b)
{
    return b % 3 == 0 ? gridbutton::left : b % 3 == 1 ? gridbutton::right : gridbutton::middle;
}

// Two maps of 12 x 9 cells of a few values, in bands and blocks, so that
// fills find regions.
std::unique_ptr<ds1t> document()
{
    auto ds1 = ds1t::create();
    ds1->xsize = 11;
    ds1->ysize = 8;
    ds1->floormaps = 1;
    ds1->sizemaps();
    for (int L = 1; L <= 2; ++L)
        for (int y = 0; y < ds1->rows(); ++y)
            for (int x = 0; x < ds1->columns(); ++x)
                ds1->setcell(L, x, y, cellt{{std::uint8_t((x / 3 + y / 2 + L) % 3), std::uint8_t(x % 2), 0, 0}});
    return ds1;
}

bool samebytes(const ds1t& a, const ds1t& b)
{
    return a.mapbytecount() == b.mapbytecount() && std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}

// The window's part: the grid's events to the editor state as the form
// feeds them, the grid's current cell and selection told first.
struct window {
    explicit window(gridstate& g) : grid(g) { editor.newdocument(document()); }

    gridstate& grid;
    editorstate editor;
    bool move = false;  // Drag's move?

    // (a shape the editor state keeps, as the form shows it in the grid)
    editorstate& state()
    {
        const gridstate::area a = grid.Selection();
        editor.select({{grid.Col(), grid.Row()}, {a.left, a.top, a.right, a.bottom}});
        return editor;
    }
    cellxy pointer() const { return {grid.PointerCol(), grid.PointerRow()}; }
    toolbutton button() const
    {
        return grid.Button() == gridbutton::left    ? toolbutton::left
               : grid.Button() == gridbutton::right ? toolbutton::right
                                                    : toolbutton::middle;
    }
    void event(gridevent e)
    {
        if (e == gridevent::mousedown)
            state().press(button(), pointer(), grid.Shifted(), grid.Ctrled());
        else if (e == gridevent::mouseup)
            state().release(button(), pointer(), grid.Shifted(), move);
    }
};

// A command of the window's from the script, and a byte more for those that
// vary: undo, redo, another map, move?, the selection's commands, the maps
// shown.
void command(window& w, script& s)
{
    const blockturn turns[] = {blockturn::leftright, blockturn::topbottom, blockturn::clockwise,
                               blockturn::anticlockwise};
    const std::uint8_t which = s.byte();
    const auto how = [&s] { return s.byte(); };
    switch (which % 16) {
    case 0:
        w.state().undo();
        break;
    case 1:
        w.state().redo();
        break;
    case 2:
        w.state().choosemap(3 - w.editor.maps().edited());
        break;
    case 3:
        w.move = !w.move;
        break;
    case 4:
        w.state().selectall();
        break;
    case 5:
        w.state().selectnone();
        break;
    case 6:
        w.state().invertselection();
        break;
    case 7:
        w.state().clear();
        break;
    case 8: {
        // Copy, then Paste at the current cell
        const std::string text = w.state().copytext();
        w.state().paste(text);
        break;
    }
    case 9:
        w.state().fill(cellt{{std::uint8_t(how() % 4), 0, 0, 0}});
        break;
    case 10:
        w.state().fillwithbrush();
        break;
    case 11:
        w.state().turn(turns[how() % 4]);
        break;
    case 12:
        w.state().turnbrush(turns[how() % 4]);
        break;
    case 13: {
        const std::uint8_t held = how();
        w.state().applytool(held & 1, held & 2);
        break;
    }
    case 14: {
        const std::uint8_t eye = how();
        w.state().showmap(1 + eye % 3, eye & 0x80);
        break;
    }
    default: {
        const std::uint8_t step = how();
        w.state().stepstrength(1 + step % 3, int(step >> 6) - 1);
        break;
    }
    }
}

// The window's tools: 0 a tool chosen, 1 a brush, 2 a command, 3 the
// pointer leaving the grid.
void drivetools(gridcheck& check, window& w, script& s, int which)
{
    switch (which) {
    case 0: {
        // as the window does: the painting and selection tools' presses
        // point
        const toolkind tool = toolkind(s.byte() % alltools.size());
        check.pressselects(tool == toolkind::drag);
        w.state().choosetool(tool);
        break;
    }
    case 1: {
        // a brush of up to 4 x 4 cells (a command: the press held lost first)
        check.cancel();
        const std::uint8_t size = s.byte();
        const int width = 1 + size % 4, height = 1 + size / 4 % 4;
        cellblock brush{width, height, {}};
        for (int k = 0; k < width * height; ++k)
            brush.cells.push_back(cellt{{std::uint8_t(s.byte() % 4), 0, 0, 0}});
        w.state().brush(brush);
        break;
    }
    case 2:
        // a command (the press held lost first)
        check.cancel();
        command(w, s);
        break;
    default:
        check.leave();
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gridstate grid;
    gridcheck check(grid);
    window w(grid);
    const auto first = std::make_unique<ds1t>(w.editor.document());
    check.onfire = [&w](gridevent e) { w.event(e); };
    check.onpointed = [&w] { w.state().move(w.pointer()); };
    check.onlost = [&w] { w.state().lost(); };
    script s(data, size);
    while (s.more() && check.problem().empty()) {
        const std::uint8_t op = s.byte();
        switch (op % 16) {
        case 0: {
            const std::uint8_t b = s.byte();
            const int x = s.position(), y = s.position();
            check.press(button(b), x, y, b & 0x80, b & 0x40, b & 0x20);
            break;
        }
        case 1: {
            const int x = s.position(), y = s.position();
            check.move(x, y);
            break;
        }
        case 2: {
            const std::uint8_t b = s.byte();
            const int x = s.position(), y = s.position();
            check.release(button(b), x, y);
            break;
        }
        case 3:
            if (op & 0x80)
                check.cancel();
            else if (op & 0x40)
                drivetools(check, w, s, (op >> 4) & 3);
            else
                check.tick();
            break;
        case 4: {
            const std::uint8_t k = s.byte();
            check.key(gridkey(k % 8), k & 0x80, k & 0x40);
            break;
        }
        case 5:
            check.wheel(op & 0x80 ? s.number() : 120 * int(std::int8_t(s.byte())) / 16);
            break;
        case 6:
            check.ColCount(s.number());
            break;
        case 7:
            check.RowCount(s.number());
            break;
        case 8: {
            const int w = s.size(), h = s.size();
            check.resize(w, h);
            break;
        }
        case 9: {
            const int l = s.number(), t = s.number();
            check.scroll(l, t);
            break;
        }
        case 10:
            // a larger grid in one step: counts from 0 to 1020
            check.ColCount(4 * s.byte());
            check.RowCount(4 * s.byte());
            break;
        case 11:
            check.key(op & 0x80 ? gridkey::end : gridkey::home, op & 0x40, op & 0x20);
            break;
        case 12:
            if (op & 0x80) {
                // the program's choice of a rectangle
                gridstate::area a;
                a.left = s.number();
                a.top = s.number();
                a.right = s.number();
                a.bottom = s.number();
                check.selectarea(a);
            } else {
                const int c = s.number(), r = s.number();
                check.select(c, r);
            }
            break;
        case 13:
            if (op & 0x80)
                check.zoomout();
            else
                check.zoomin();
            break;
        case 14:
            if (op & 0x80)
                check.colours(op & 0x40);
            else
                check.actualsize();
            break;
        case 15:
            check.zoomwheel(op & 0x80 ? s.number() : 120 * int(std::int8_t(s.byte())) / 16);
            break;
        }
    }
    if (!check.problem().empty()) {
        std::fprintf(stderr, "grid: %s\n", check.problem().c_str());
        std::abort();
    }
    // an edit under way ends as the window's close would end it; then
    // every step redone, undone and redone again gives the first bytes back
    // (the document unchanged since New) and then the same last ones
    editorstate& e = w.editor;
    e.lost();
    while (e.canredo())
        e.redo();
    const auto last = std::make_unique<ds1t>(e.document());
    while (e.canundo())
        e.undo();
    if (!samebytes(e.document(), *first) || e.changed()) {
        std::fprintf(stderr, "tools: undoing every step does not give the first bytes back\n");
        std::abort();
    }
    while (e.canredo())
        e.redo();
    if (!samebytes(e.document(), *last)) {
        std::fprintf(stderr, "tools: redoing every step does not give the last bytes\n");
        std::abort();
    }
    return 0;
}
