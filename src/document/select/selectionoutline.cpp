#include "select/selectionoutline.h"

#include <algorithm>
#include <bit>
#include <cstdint>

std::vector<outlineline> selectionoutline(const cellselection& selection)
{
    std::vector<outlineline> lines;
    if (selection.empty())
        return lines;
    const cellrect b = selection.bounds();

    // across: between row y - 1 and row y where their bits differ
    cellselection::rowbits above = selection.rowof(b.top - 1);
    for (int y = b.top; y <= b.bottom + 1; ++y) {
        const cellselection::rowbits below = selection.rowof(y);
        cellselection::rowbits edge{};
        for (std::size_t k = 0; k < edge.size(); ++k)
            edge[k] = above[k] ^ below[k];
        // runs of edge bits, a run's end found as in eachrun
        for (std::size_t k = 0; k < edge.size(); ++k)
            while (edge[k]) {
                const int left = int(k * 64) + std::countr_zero(edge[k]);
                std::size_t j = k;
                std::uint64_t gaps = ~edge[j] & (~std::uint64_t(0) << (unsigned(left) % 64));
                while (gaps == 0 && ++j < edge.size())
                    gaps = ~edge[j];
                const int end = gaps == 0 ? int(edge.size() * 64) : int(j * 64) + std::countr_zero(gaps);
                lines.push_back({left, y, end, y});
                // the run's bits cleared, up to end
                for (std::size_t i = k; i < edge.size() && int(i * 64) < end; ++i) {
                    const int upto = end - int(i * 64);
                    edge[i] &= upto >= 64 ? 0 : ~std::uint64_t(0) << unsigned(upto);
                }
            }
        above = below;
    }

    // down: at each end of each run, joined to the line of the same column
    // that ends where the row begins
    std::vector<int> open(std::size_t(selection.columns()) + 1, -1);  // a line's index by its column
    std::vector<outlineline> down;
    selection.eachrun([&](const cellrun& r) {
        for (const int x : {r.left, r.right + 1}) {
            int& at = open[std::size_t(x)];
            if (at >= 0 && down[std::size_t(at)].y2 == r.row)
                down[std::size_t(at)].y2 = r.row + 1;
            else {
                at = int(down.size());
                down.push_back({x, r.row, x, r.row + 1});
            }
        }
    });
    std::sort(down.begin(), down.end(),
              [](const outlineline& a, const outlineline& c) { return a.x != c.x ? a.x < c.x : a.y < c.y; });
    lines.insert(lines.end(), down.begin(), down.end());
    return lines;
}
