#include "merge/mapalignment.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

std::uint32_t word(const cellt& c)
{
    std::uint32_t w;
    std::memcpy(&w, c.props, sizeof w);
    return w;
}

// The cells of map L (from 0) from its first, in reading order.
const cellt* mapcells(const ds1t& ds1, int L)
{
    return ds1.storedcells() + std::size_t(L) * std::size_t(ds1.columns()) * std::size_t(ds1.rows());
}

// How many cells (x, y) of side's map s equal base map b's cell (x - dx,
// y - dy), over the cells where both lie on their maps.
std::size_t agreeing(const ds1t& base, int b, const ds1t& side, int s, int dx, int dy)
{
    const int columns = base.columns(), rows = base.rows();
    const int x0 = std::max(0, dx), x1 = std::min(columns, columns + dx);
    const int y0 = std::max(0, dy), y1 = std::min(rows, rows + dy);
    if (x0 >= x1 || y0 >= y1)
        return 0;
    const cellt *from = mapcells(base, b), *to = mapcells(side, s);
    std::size_t n = 0;
    for (int y = y0; y < y1; ++y) {
        const cellt* a = to + std::size_t(y) * std::size_t(columns);
        const cellt* c = from + std::size_t(y - dy) * std::size_t(columns);
        for (int x = x0; x < x1; ++x)
            n += word(a[x]) == word(c[x - dx]);
    }
    return n;
}

// The offsets that the rarest cells of side's map L vote for, most votes
// first (a tie: the shorter move first), at most `most` of them and never
// (0, 0): each cell of it votes for the offsets from each place where base
// map L holds its bytes to its own, the cells whose bytes base map L holds
// at the fewest places first, until some hundred thousand votes are cast.
std::vector<std::pair<int, int>> votedoffsets(const ds1t& base, const ds1t& side, int L, std::size_t most)
{
    const int columns = base.columns(), rows = base.rows();
    const std::size_t cells = std::size_t(columns) * std::size_t(rows);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places(cells);  // the cell's bytes, its index
    const cellt* from = mapcells(base, L);
    for (std::size_t i = 0; i < cells; ++i)
        places[i] = {word(from[i]), std::uint32_t(i)};
    std::sort(places.begin(), places.end());
    // each cell of the side's map with the places of its bytes in the base's
    struct voter {
        std::size_t first, count;
        std::uint32_t at;
    };
    std::vector<voter> voters;
    const cellt* to = mapcells(side, L);
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint32_t w = word(to[i]);
        const auto first = std::lower_bound(places.begin(), places.end(), std::make_pair(w, std::uint32_t(0)));
        const auto last = std::upper_bound(first, places.end(), std::make_pair(w, std::uint32_t(-1)));
        if (first != last)
            voters.push_back({std::size_t(first - places.begin()), std::size_t(last - first), std::uint32_t(i)});
    }
    std::stable_sort(voters.begin(), voters.end(), [](const voter& a, const voter& b) { return a.count < b.count; });
    const int width = 2 * columns - 1;
    std::vector<std::uint32_t> votes(std::size_t(width) * std::size_t(2 * rows - 1));
    constexpr std::size_t budget = std::size_t{1} << 17;
    std::size_t cast = 0;
    for (const voter& v : voters) {
        if (cast > 0 && cast + v.count > budget)
            break;
        cast += v.count;
        const int x = int(v.at % std::uint32_t(columns)), y = int(v.at / std::uint32_t(columns));
        for (std::size_t k = v.first; k < v.first + v.count; ++k) {
            const int bx = int(places[k].second % std::uint32_t(columns));
            const int by = int(places[k].second / std::uint32_t(columns));
            ++votes[std::size_t(y - by + rows - 1) * std::size_t(width) + std::size_t(x - bx + columns - 1)];
        }
    }
    std::vector<std::pair<std::uint32_t, std::pair<int, int>>> ranked;
    for (std::size_t i = 0; i < votes.size(); ++i) {
        const int dx = int(i % std::size_t(width)) - (columns - 1), dy = int(i / std::size_t(width)) - (rows - 1);
        if (votes[i] && (dx || dy))
            ranked.push_back({votes[i], {dx, dy}});
    }
    const auto shorter = [](std::pair<int, int> a) { return std::abs(a.first) + std::abs(a.second); };
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : shorter(a.second) < shorter(b.second);
    });
    std::vector<std::pair<int, int>> offsets;
    for (std::size_t i = 0; i < ranked.size() && i < most; ++i)
        offsets.push_back(ranked[i].second);
    return offsets;
}

}  // namespace

bool mapalignment::byplace() const
{
    if (dx || dy)
        return false;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i] != int(i))
            return false;
    return true;
}

mapalignment mapalignment::places(int n)
{
    mapalignment a;
    for (int i = 0; i < n; ++i)
        a.from.push_back(i);
    return a;
}

mapalignment alignmaps(const ds1t& base, const ds1t& side)
{
    const int layers = std::min(base.maplayers(), ds1t::maxmaps);
    const std::size_t cells = std::size_t(base.columns()) * std::size_t(base.rows());
    mapalignment byplace = mapalignment::places(layers);
    // each map matched to the base map it agrees with best, its own first
    mapalignment reordered = byplace;
    std::vector<std::size_t> atplace(static_cast<std::size_t>(layers));
    std::size_t unmoved = 0, matched = 0;
    for (int i = 0; i < layers; ++i) {
        std::size_t best = atplace[std::size_t(i)] = agreeing(base, i, side, i, 0, 0);
        unmoved += best;
        for (int j = 0; j < layers && best < cells; ++j) {
            const std::size_t n = j == i ? 0 : agreeing(base, j, side, i, 0, 0);
            if (2 * n > cells && n > best) {
                best = n;
                reordered.from[std::size_t(i)] = j;
            }
        }
        matched += best;
    }
    std::vector<int> order = reordered.from;
    std::sort(order.begin(), order.end());
    if (order != byplace.from)
        reordered = byplace;  // two maps matched to one: no order holds
    else if (matched == cells * std::size_t(layers) && !reordered.byplace())
        return reordered;  // the base's maps themselves: no offset agrees better
    // the whole document moved: when a map agrees with its place in half
    // its cells or fewer, the offset that the votes of the one that agrees
    // least find and under which the most cells agree, more than half
    mapalignment shifted = byplace;
    std::size_t along = 0;
    const auto worst = std::min_element(atplace.begin(), atplace.end());
    if (worst != atplace.end() && 2 * *worst <= cells)
        for (const auto& [dx, dy] : votedoffsets(base, side, int(worst - atplace.begin()), 16)) {
            std::size_t n = 0;
            for (int i = 0; i < layers; ++i)
                n += agreeing(base, i, side, i, dx, dy);
            if (2 * n > cells * std::size_t(layers) && n > along) {
                along = n;
                shifted.dx = dx;
                shifted.dy = dy;
            }
        }
    // of the order and the offset, the one under which more cells agree,
    // when more agree than by place
    if (!reordered.byplace() && matched >= along && matched > unmoved)
        return reordered;
    if (!shifted.byplace() && along > unmoved)
        return shifted;
    return byplace;
}

std::size_t changedcells(const ds1t& base, const ds1t& side, const mapalignment& alignment, int L)
{
    const int columns = base.columns(), rows = base.rows(), dx = alignment.dx, dy = alignment.dy;
    const std::size_t overlap =
        std::size_t(std::max(0, columns - std::abs(dx))) * std::size_t(std::max(0, rows - std::abs(dy)));
    return overlap - agreeing(base, alignment.from[std::size_t(L)], side, L, dx, dy);
}
