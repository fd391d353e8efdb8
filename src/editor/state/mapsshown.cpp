/*
 * Keeps which maps show and how strongly, and works out from that what the grid draws at a cell.
 * Maps count from 1, so a map's eye sits at its number less one. laid lists the maps bottom up
 * with the map edited last, and sightrow relies on that order: it takes the last entry off and
 * blends the rest wherever the map edited lays nothing.
 */
#include "mapsshown.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool lays(const cellt& c)
{
    // memcpy reads the four bytes as one word whatever their alignment; byte order cannot matter
    // to a test against 0.
    std::uint32_t word;
    std::memcpy(&word, c.props, 4);
    return word != 0;
}

// The cells of row row of map map from column col on, or null where the
// document holds no such map or row (its cells read 0).
const cellt* cellsof(const ds1t& ds1, int map, int row, int col)
{
    if (!ds1.sized() || map < 1 || map > std::min(ds1.maplayers(), ds1t::maxmaps) || row < 0 || row >= ds1.rows() ||
        col < 0 || col >= ds1.columns())
        return nullptr;
    // Cells lie map after map, row after row: with 10 columns and 5 rows, map 2, row 1, column 3
    // is cell (1 * 5 + 1) * 10 + 3 = 63.
    return ds1.storedcells() +
           (std::size_t(map - 1) * std::size_t(ds1.rows()) + std::size_t(row)) * std::size_t(ds1.columns()) +
           std::size_t(col);
}

}  // namespace

std::size_t laidcells(const ds1t& ds1, int map)
{
    if (!ds1.sized() || map < 1 || map > std::min(ds1.maplayers(), ds1t::maxmaps))
        return 0;
    const std::size_t n = std::size_t(ds1.columns()) * std::size_t(ds1.rows());
    const cellt* cells = ds1.storedcells() + std::size_t(map - 1) * n;
    std::size_t laid = 0;
    for (std::size_t i = 0; i < n; ++i)
        laid += lays(cells[i]) ? 1 : 0;
    return laid;
}

void mapsshown::shows(int map, bool on)
{
    if (inrange(map))
        maps_[std::size_t(map - 1)].shows = on;
}

void mapsshown::strength(int map, int percent)
{
    if (!inrange(map))
        return;
    int nearest = strengths.front();
    // A tie keeps the stronger: 83 is 17 from both 100 and 66 and becomes 100, while 49 becomes
    // 33.
    for (const int s : strengths)
        if (std::abs(s - percent) < std::abs(nearest - percent))
            nearest = s;
    maps_[std::size_t(map - 1)].strength = nearest;
}

int mapsshown::stepped(int percent, int by)
{
    // strengths runs strongest first
    const auto at = std::find(strengths.begin(), strengths.end(), percent);
    // A percent not among the strengths gives the weakest, whatever the step.
    if (at == strengths.end())
        return strengths.back();
    if (by > 0)
        return at == strengths.begin() ? *at : *(at - 1);
    if (at + 1 == strengths.end())
        return by == 0 ? strengths.front() : *at;
    return *(at + 1);
}

int mapsshown::beneath() const
{
    int found = 0;
    for (int L = 1; L <= ds1t::maxmaps; ++L) {
        if (L == edited_ || !shows(L))
            continue;
        // A second map shown makes the answer 0.
        if (found)
            return 0;
        found = L;
    }
    return found;
}

void mapsshown::beneath(int map, int count)
{
    // The eyes close but the strengths stay, so a map shown again later keeps its own.
    for (eye& e : maps_)
        e.shows = false;
    if (map >= 1 && map <= count && map != edited_) {
        shows(map, true);
        strength(map, strengths.back());
    }
}

void mapsshown::fit(int count)
{
    edit(std::min(edited(), count));
    // The lower bound of 1 keeps a negative count from starting below the first map.
    for (int L = std::max(count + 1, 1); L <= ds1t::maxmaps; ++L)
        shows(L, false);
}

bool mapsshown::others() const
{
    for (int L = 1; L <= ds1t::maxmaps; ++L)
        if (L != edited_ && shows(L))
            return true;
    return false;
}

std::vector<shownlayer> mapsshown::laid() const
{
    std::vector<shownlayer> out;
    for (int L = 1; L <= ds1t::maxmaps; ++L)
        if (L != edited_ && shows(L))
            out.push_back({L, strength(L)});
    out.push_back({edited_, 100});
    return out;
}

cellsight mapsshown::sight(const ds1t& ds1, int col, int row) const
{
    cellsight s;
    sightrow(ds1, row, col, {&s, 1});
    return s;
}

void mapsshown::sightrow(const ds1t& ds1, int row, int col, std::span<cellsight> out) const
{
    // Clipped at the row's end, so own[i] stays within the row; entries of out past it are left
    // untouched.
    const std::size_t n = std::min(out.size(), std::size_t(std::max(0, ds1.columns() - col)));
    const cellt* own = cellsof(ds1, edited_, row, col);
    for (std::size_t i = 0; i < n; ++i) {
        // (field by field: a whole cellsight built and copied costs twice
        // the time)
        const std::uint8_t letter = own ? own[i].props[0] : 0;
        cellsight& s = out[i];
        s.letter = s.colour = letter;
        s.strength = mapstrength::full;
        s.shade = palette[letter];
    }
    if (!others() || n == 0 || col < 0)
        return;
    // where the map edited lays nothing, the other maps shown blended over
    // white, as ds1tool render --layers draws them: each run of such cells
    // at once (elsewhere the map edited covers them)
    std::vector<shownlayer> beneath = laid();
    beneath.pop_back();
    std::vector<rgb> blend(n);
    std::size_t i = 0;
    while (i < n) {
        // Each run of cells the map edited leaves empty, say columns 2 to 4, goes to layeredrow in
        // one call.
        if (own && lays(own[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && !(own && lays(own[end])))
            ++end;
        layeredrow(ds1, beneath, row, std::span<rgb>(blend).subspan(i, end - i), col + int(i));
        for (; i < end; ++i) {
            out[i].shade = blend[i];
            // Searched from the top map down, so the first that lays gives the colour byte; where
            // none does, colour stays 0 at full strength.
            for (auto l = beneath.rbegin(); l != beneath.rend(); ++l)
                if (const cellt c = ds1.cell(l->map, col + int(i), row); lays(c)) {
                    out[i].colour = c.props[0];
                    out[i].strength = mapstrength::faint;
                    break;
                }
        }
    }
}
