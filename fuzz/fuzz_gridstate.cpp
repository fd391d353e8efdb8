// Turns arbitrary bytes into the toolkit's input for the grid (presses,
// moves and releases of each button, double-clicks, ticks, the mouse lost
// during a press, keys, wheel turns, each press and key also with Shift
// held, new counts, sizes, scroll positions, the program's choice of the
// current cell and of the selection, zoom steps by the keys and by the
// wheel, and the colour view) and checks
// the grid's promises after every input. The low four bits of an input's
// first byte choose the input, the high bits vary it. Counts, sizes and
// wheel turns take any int; positions mostly stay near the grid, as a
// pointer does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gridstate grid;
    gridcheck check(grid);
    script s(data, size);
    while (s.more() && check.problem().empty()) {
        const std::uint8_t op = s.byte();
        switch (op % 16) {
        case 0: {
            const std::uint8_t b = s.byte();
            const int x = s.position(), y = s.position();
            check.press(button(b), x, y, b & 0x80, b & 0x40);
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
    return 0;
}
