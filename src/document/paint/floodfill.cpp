/*
 * Finds the cells equal to a clicked one and paints them with a brush. Both searches, the
 * connected region and the whole map, fill the same kind of mark array, one byte a cell, and
 * return how many they marked. The list functions turn the marks into places, while fillcells
 * paints straight from them. The place is checked by inside before either search, because the
 * searches index the stored cells without checks of their own.
 */
#include "paint/floodfill.h"

#include <cstdint>
#include <cstring>

#include "paint/brushpaint.h"

namespace {

bool inside(const ds1t& ds1, int map, int col, int row)
{
    return ds1.sized() && map >= 1 && map <= std::min(ds1.maplayers(), ds1t::maxmaps) && col >= 0 && row >= 0 &&
           col < ds1.columns() && row < ds1.rows();
}

// The map's cells as words, for comparing four bytes at once.
std::uint32_t word(const cellt& c)
{
    // Copied rather than read through a cast pointer, which could break alignment and aliasing
    // rules. The words are only tested for equality, so the machine's byte order does not matter.
    std::uint32_t w;
    std::memcpy(&w, c.props, 4);
    return w;
}

const cellt* mapcells(const ds1t& ds1, int map)
{
    // Maps lie one after another, counted from 1: in a document of 10 by 5 cells, map 3 starts at
    // cell 100.
    return ds1.storedcells() + std::size_t(map - 1) * std::size_t(ds1.columns()) * std::size_t(ds1.rows());
}

// The cells marked, in reading order.
std::vector<cellxy> marked(const std::vector<std::uint8_t>& mark, int cols, std::size_t count)
{
    std::vector<cellxy> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < mark.size(); ++i)
        if (mark[i])
            cells.push_back({int(i % std::size_t(cols)), int(i / std::size_t(cols))});
    return cells;
}

// The region's cells marked 1 in a mark a cell, row after row, and their
// count; (col, row) lies inside the map.
std::size_t flood(const ds1t& ds1, int map, int col, int row, std::vector<std::uint8_t>& mark)
{
    const int cols = ds1.columns(), rows = ds1.rows();
    const cellt* cells = mapcells(ds1, map);
    const std::uint32_t target = word(cells[std::size_t(row) * std::size_t(cols) + std::size_t(col)]);
    const auto equal = [&](int x, int y) {
        return word(cells[std::size_t(y) * std::size_t(cols) + std::size_t(x)]) == target;
    };
    mark.assign(std::size_t(cols) * std::size_t(rows), 0);
    std::size_t count = 0;
    // scan lines: each seed's run of equal cells along its row is marked at
    // once, and the rows above and below it give one seed per run they hold
    std::vector<cellxy> seeds{{col, row}};
    while (!seeds.empty()) {
        const cellxy s = seeds.back();
        seeds.pop_back();
        std::uint8_t* line = mark.data() + std::size_t(s.row) * std::size_t(cols);
        // A cell can be seeded more than once, say from the runs above and below it, and its run
        // may have been marked since; such a seed has nothing left to do.
        if (line[s.col])
            continue;
        int left = s.col, right = s.col;
        while (left > 0 && !line[left - 1] && equal(left - 1, s.row))
            --left;
        while (right + 1 < cols && !line[right + 1] && equal(right + 1, s.row))
            ++right;
        const std::size_t run = std::size_t(right) - std::size_t(left) + 1;
        std::memset(line + left, 1, run);
        count += run;
        for (int y : {s.row - 1, s.row + 1}) {
            if (y < 0 || y >= rows)
                continue;
            const std::uint8_t* next = mark.data() + std::size_t(y) * std::size_t(cols);
            // Only columns left to right are looked at, as a cell beyond them would touch the run
            // just diagonally. With a run over columns 2 to 6 and equal cells below it at 2, 3 and
            // 5, the seeds are 2 and 5; each run later widens past these limits by itself.
            for (int x = left; x <= right; ++x) {
                if (next[x] || !equal(x, y))
                    continue;
                seeds.push_back({x, y});
                // Stops on the last cell of the run, and the loop's own step then moves past it.
                while (x + 1 <= right && !next[x + 1] && equal(x + 1, y))
                    ++x;
            }
        }
    }
    return count;
}

// The same for every cell equal to (col, row).
std::size_t equal(const ds1t& ds1, int map, int col, int row, std::vector<std::uint8_t>& mark)
{
    const std::size_t n = std::size_t(ds1.columns()) * std::size_t(ds1.rows());
    const cellt* cells = mapcells(ds1, map);
    const std::uint32_t target = word(cells[std::size_t(row) * std::size_t(ds1.columns()) + std::size_t(col)]);
    // Old marks need no clearing here, since the loop writes every one.
    mark.resize(n);
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mark[i] = word(cells[i]) == target;
        count += mark[i];
    }
    return count;
}

}  // namespace

std::vector<cellxy> floodcells(const ds1t& ds1, int map, int col, int row)
{
    if (!inside(ds1, map, col, row))
        return {};
    std::vector<std::uint8_t> mark;
    const std::size_t count = flood(ds1, map, col, row, mark);
    return marked(mark, ds1.columns(), count);
}

std::vector<cellxy> equalcells(const ds1t& ds1, int map, int col, int row)
{
    if (!inside(ds1, map, col, row))
        return {};
    std::vector<std::uint8_t> mark;
    const std::size_t count = equal(ds1, map, col, row, mark);
    return marked(mark, ds1.columns(), count);
}

std::size_t markcells(const ds1t& ds1, int map, int col, int row, bool every, std::vector<std::uint8_t>& mark)
{
    // Cleared before the check, so a click outside the map leaves no marks from an earlier call.
    mark.clear();
    if (!inside(ds1, map, col, row))
        return 0;
    return every ? equal(ds1, map, col, row, mark) : flood(ds1, map, col, row, mark);
}

void fillcells(paintedit& edit, int col, int row, const cellblock& brush, bool every)
{
    const ds1t& ds1 = edit.document();
    std::vector<std::uint8_t> mark;
    // The marks are complete before the first cell is painted, so cells that change on the way
    // cannot join or leave the region, even when the brush holds the clicked value.
    edit.reserve(markcells(ds1, edit.map(), col, row, every, mark));
    const int cols = ds1.columns();
    // the marked cells in reading order, a row at a time
    for (std::size_t i = 0; i < mark.size(); ++i)
        if (mark[i])
            paintbrushcell(edit, brush, {col, row}, int(i % std::size_t(cols)), int(i / std::size_t(cols)));
}

editstep floodstep(ds1t& ds1, int map, int col, int row, const cellblock& brush, bool every)
{
    paintedit edit(ds1, map);
    fillcells(edit, col, row, brush, every);
    // For a place outside the map nothing was marked, so the step comes back without changes.
    return edit.finish({map, col, row, {col, row, col, row}});
}
