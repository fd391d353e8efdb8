#include "anchoring.h"

#include <algorithm>
#include <cstdint>

namespace {

// A quotient rounded to the nearest, halves away from 0.
int rounded(std::int64_t num, std::int64_t den)
{
    return int(num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den)));
}

// One direction: the start and length of a control whose designed start
// and length lie in a designed client length, in a client of extent device
// pixels.
void along(int start, int length, int client, bool first, bool second, int extent, int dpi, int& at, int& size)
{
    if (second && !first) {
        at = extent - scaled(client - start, dpi);
        size = scaled(length, dpi);
    } else if (second) {
        at = scaled(start, dpi);
        size = std::max(0, extent - scaled(client - start - length, dpi) - at);
    } else {
        at = scaled(start, dpi);
        size = scaled(length, dpi);
    }
}

}  // namespace

int scaled(int pixels, int dpi)
{
    return rounded(std::int64_t(pixels) * dpi, 96);
}

int unscaled(int pixels, int dpi)
{
    return dpi > 0 ? rounded(std::int64_t(pixels) * 96, dpi) : pixels;
}

rectangle anchored(const placing& p, int width, int height, int dpi)
{
    rectangle r;
    along(p.left, p.width, p.clientwidth, p.anchors.Left, p.anchors.Right, width, dpi, r.left, r.width);
    along(p.top, p.height, p.clientheight, p.anchors.Top, p.anchors.Bottom, height, dpi, r.top, r.height);
    return r;
}
