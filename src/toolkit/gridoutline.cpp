#include "gridoutline.h"

#include <algorithm>

std::vector<outlinedash> outlinedashes(const std::vector<outlineline>& lines, const gridstate& grid,
                                       const gridlook& look, int x0, int y0, int x1, int y1)
{
    std::vector<outlinedash> out;
    const int pitch = grid.Pitch(), thick = look.StepPitch(2), dash = std::max(1, look.StepPitch(4));
    const int leftcol = grid.LeftCol(), toprow = grid.TopRow();
    // the cells shown, as pixels: the outline stays on them
    const int right = std::min(x1, std::min(grid.Width(), (grid.ColCount() - leftcol) * pitch) - 1);
    const int bottom = std::min(y1, std::min(grid.Height(), (grid.RowCount() - toprow) * pitch) - 1);
    const int left = std::max(x0, 0), top = std::max(y0, 0);
    if (left > right || top > bottom)
        return out;
    // a corner's band: thick pixels across the line between two cells
    const auto band = [thick](int corner, int pitch) { return corner * pitch - thick / 2; };
    // the pieces of a run from a to b (pixels, b excluded) inside lo..hi,
    // cut into dashes whose darkness alternates from the run's start
    const auto dashes = [&](int a, int b, int lo, int hi, auto place) {
        for (int from = std::max(a, lo - (lo - a) % dash); from < std::min(b, hi + 1); from += dash) {
            const int s = std::max(from, lo), e = std::min({from + dash, b, hi + 1});
            if (s < e)
                place(s, e - s, (from - a) / dash % 2 == 0);
        }
    };
    for (const outlineline& l : lines) {
        if (l.y == l.y2) {
            // across: from corner x to x2 on corner row y
            const int y = band(l.y - toprow, pitch);
            const int ys = std::max(y, top), ye = std::min(y + thick, bottom + 1);
            if (ys >= ye)
                continue;
            const int a = (l.x - leftcol) * pitch, b = (l.x2 - leftcol) * pitch;
            if (b <= left || a > right)
                continue;
            dashes(a, b, left, right, [&](int s, int n, bool dark) { out.push_back({s, ys, n, ye - ys, dark}); });
        } else {
            const int x = band(l.x - leftcol, pitch);
            const int xs = std::max(x, left), xe = std::min(x + thick, right + 1);
            if (xs >= xe)
                continue;
            const int a = (l.y - toprow) * pitch, b = (l.y2 - toprow) * pitch;
            if (b <= top || a > bottom)
                continue;
            dashes(a, b, top, bottom, [&](int s, int n, bool dark) { out.push_back({xs, s, xe - xs, n, dark}); });
        }
    }
    return out;
}
