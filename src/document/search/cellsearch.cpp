#include "search/cellsearch.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "edits/selectionedits.h"
#include "search/wordloops.h"

namespace {

// The stored cells of a scope as runs of the file's order: [begin, end),
// ascending and apart. A scope is at most one run a row.
struct run {
    std::int64_t begin, end;
};

struct layout {
    std::int64_t cols, rows, layers;

    std::int64_t mapcells() const { return cols * rows; }
    std::int64_t cells() const { return layers * mapcells(); }
    std::int64_t index(const cellplace& p) const { return (std::int64_t(p.map - 1) * rows + p.row) * cols + p.col; }
    cellplace place(std::int64_t i) const
    {
        return {int(i / mapcells()) + 1, int(i % cols), int(i % mapcells() / cols)};
    }
};

layout layoutof(const ds1t& ds1)
{
    // a document whose cells are not laid out as its header says holds none
    if (!ds1.sized())
        return {1, 1, 0};
    return {ds1.columns(), ds1.rows(), std::min(ds1.maplayers(), ds1t::maxmaps)};
}

// The cells of area that lie inside a map; none (right < left or bottom <
// top) when it lies outside.
cellrect clip(const layout& doc, const cellrect& area)
{
    return {std::max(area.left, 0), std::max(area.top, 0), int(std::min<std::int64_t>(area.right, doc.cols - 1)),
            int(std::min<std::int64_t>(area.bottom, doc.rows - 1))};
}

std::vector<run> runs(const layout& doc, const cellscope& scope)
{
    using kind = cellscope::kind;
    if (scope.where == kind::everymap)
        return doc.cells() ? std::vector<run>{{0, doc.cells()}} : std::vector<run>{};
    if (scope.map < 1 || scope.map > doc.layers)
        return {};
    const std::int64_t base = (scope.map - 1) * doc.mapcells();
    if (scope.where == kind::onemap)
        return {{base, base + doc.mapcells()}};
    std::vector<run> out;
    const auto add = [&](std::int64_t y, std::int64_t left, std::int64_t right) {
        const run r{base + y * doc.cols + left, base + y * doc.cols + right + 1};
        if (!out.empty() && out.back().end == r.begin)
            out.back().end = r.end;  // whole rows make one run
        else
            out.push_back(r);
    };
    if (scope.where == kind::selection) {
        if (scope.selected)
            scope.selected->eachrun([&](const cellrun& r) {
                if (r.row < doc.rows && r.left < doc.cols)
                    add(r.row, r.left, std::min<std::int64_t>(r.right, doc.cols - 1));
            });
        return out;
    }
    const cellrect inside = clip(doc, scope.area);
    for (std::int64_t y = inside.top; inside.left <= inside.right && y <= inside.bottom; ++y)
        add(y, inside.left, inside.right);
    return out;
}

// The first (forward) or last match in cells [begin, end), or -1.
std::int64_t scan(const cellt* cells, const cellpattern& pattern, std::int64_t begin, std::int64_t end, bool forward)
{
    if (forward) {
        for (std::int64_t i = begin; i < end; ++i)
            if (pattern.matches(cells[i]))
                return i;
    } else {
        for (std::int64_t i = end; i-- > begin;)
            if (pattern.matches(cells[i]))
                return i;
    }
    return -1;
}

// Runs visit(i, place) for each cell i of the runs, with its place, in
// order: a division a row, not a cell.
template <class visit_t>
void walk(const layout& doc, const std::vector<run>& rs, visit_t visit)
{
    for (const run& r : rs)
        for (std::int64_t i = r.begin; i < r.end;) {
            cellplace p = doc.place(i);
            const std::int64_t rowend = std::min(r.end, i + doc.cols - p.col);
            for (; i < rowend; ++i, ++p.col)
                visit(i, p);
        }
}

}  // namespace

std::optional<cellplace> findcell(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope,
                                  const cellplace& from, searchway way)
{
    const layout doc = layoutof(ds1);
    const std::vector<run> rs = runs(doc, scope);
    const cellt* cells = ds1.storedcells();
    // from's place in the file's order, kept within one step outside the cells
    const std::int64_t at = std::clamp<std::int64_t>(doc.index(from), -1, doc.cells());
    std::int64_t found = -1;
    if (way == searchway::next) {
        // after from, then round from the first cell up to from itself
        for (auto r = rs.begin(); found < 0 && r != rs.end(); ++r)
            found = scan(cells, pattern, std::max(r->begin, at + 1), r->end, true);
        for (auto r = rs.begin(); found < 0 && r != rs.end(); ++r)
            found = scan(cells, pattern, r->begin, std::min(r->end, at + 1), true);
    } else {
        // before from, then round from the last cell down to from itself
        for (auto r = rs.rbegin(); found < 0 && r != rs.rend(); ++r)
            found = scan(cells, pattern, r->begin, std::min(r->end, at), false);
        for (auto r = rs.rbegin(); found < 0 && r != rs.rend(); ++r)
            found = scan(cells, pattern, std::max(r->begin, at), r->end, false);
    }
    if (found < 0)
        return std::nullopt;
    return doc.place(found);
}

std::size_t countcells(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope)
{
    std::size_t n = 0;
    for (const run& r : runs(layoutof(ds1), scope))
        n += countcells(ds1.storedcells() + r.begin, std::size_t(r.end - r.begin), pattern);
    return n;
}

std::size_t countcells(const cellt* cells, std::size_t n, const cellpattern& pattern)
{
    return countwords(cells, n, wordpattern(pattern));
}

void matchcells(const cellt* cells, std::size_t n, const cellpattern& pattern, bool* out)
{
    matchwords(cells, n, wordpattern(pattern), out);
}

std::vector<cellplace> matchplaces(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope)
{
    const layout doc = layoutof(ds1);
    const cellt* cells = ds1.storedcells();
    const wordpattern words(pattern);
    std::vector<cellplace> places;
    places.reserve(countcells(ds1, pattern, scope));
    if (places.capacity() == 0)
        return places;
    // each run's matches marked a piece at a time on the vector units, then
    // the marks looked through
    constexpr std::int64_t piece = 4096;
    bool marks[piece];
    for (const run& r : runs(doc, scope))
        for (std::int64_t at = r.begin; at < r.end; at += piece) {
            const std::int64_t n = std::min(piece, r.end - at);
            matchwords(cells + at, std::size_t(n), words, marks);
            for (std::int64_t i = 0; i < n; ++i) {
                // eight marks at a time while they are all false
                std::uint64_t eight = 1;
                while (i + 8 <= n && (std::memcpy(&eight, marks + i, 8), eight == 0))
                    i += 8;
                if (i < n && marks[i])
                    places.push_back(doc.place(at + i));
            }
        }
    return places;
}

std::size_t replacecells(ds1t& ds1, const cellpattern& pattern, const cellreplacement& replacement,
                         const cellscope& scope)
{
    const wordpattern words(pattern);
    const wordreplacement with(replacement);
    std::size_t changed = 0;
    for (const run& r : runs(layoutof(ds1), scope))
        changed += replacewords(ds1.storedcells() + r.begin, std::size_t(r.end - r.begin), words, with);
    return changed;
}

void eachmatch(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope,
               const std::function<void(const cellplace& place, const cellt& cell)>& visit)
{
    const layout doc = layoutof(ds1);
    const cellt* cells = ds1.storedcells();
    walk(doc, runs(doc, scope), [&](std::int64_t i, const cellplace& p) {
        if (pattern.matches(cells[i]))
            visit(p, cells[i]);
    });
}

editstep replacestep(ds1t& ds1, const cellpattern& pattern, const cellreplacement& replacement, const cellscope& scope)
{
    const layout doc = layoutof(ds1);
    const std::vector<run> rs = runs(doc, scope);
    cellt* cells = ds1.storedcells();
    const wordreplacement with(replacement);
    const auto changes = [&](const cellt& c) {
        const std::uint32_t w = wordof(c);
        return (unsigned(pattern.matches(c)) & unsigned(with.applied(w) != w)) != 0;
    };

    // the changes counted first, so that the step holds exactly their room
    std::size_t n = 0;
    for (const run& r : rs)
        for (std::int64_t i = r.begin; i < r.end; ++i)
            n += changes(cells[i]);
    editstep step;
    step.changes.reserve(n);
    if (n)
        walk(doc, rs, [&](std::int64_t i, const cellplace& p) {
            if (!changes(cells[i]))
                return;
            const cellt before = cells[i];
            const std::uint32_t after = with.applied(wordof(before));
            std::memcpy(cells[i].props, &after, 4);
            step.changes.emplace_back(p.map, p.col, p.row, before, cells[i]);
        });

    // shown: the first change, or the scope's first cell; a rectangle
    // selected as far as it lies inside the map, or the selection
    if (scope.where == cellscope::kind::selection) {
        const cellselection none;
        const editview view = selectionview(scope.map, scope.selected ? *scope.selected : none);
        const editstep::change* first = step.changes.empty() ? nullptr : &step.changes[0];
        static_cast<editview&>(step) = view;
        if (first) {
            step.col = first->col;
            step.row = first->row;
        }
        return step;
    }
    const bool area = scope.where == cellscope::kind::area;
    const cellrect inside = area ? clip(doc, scope.area) : cellrect{};
    const bool empty = inside.left > inside.right || inside.top > inside.bottom;
    const cellplace shown = !step.changes.empty()
                                ? cellplace{step.changes[0].map, step.changes[0].col, step.changes[0].row}
                                : cellplace{scope.where == cellscope::kind::everymap ? 1 : scope.map,
                                            std::max(scope.area.left, 0), std::max(scope.area.top, 0)};
    step.map = shown.map;
    step.col = shown.col;
    step.row = shown.row;
    step.selection = !area ? cellrect{shown.col, shown.row, shown.col, shown.row} : empty ? scope.area : inside;
    return step;
}

std::vector<censusentry> censusbyvalue(const ds1t& ds1, const cellscope& scope, int prop)
{
    const cellt* cells = ds1.storedcells();
    const std::vector<run> rs = runs(layoutof(ds1), scope);
    if (prop >= 1 && prop <= 4) {
        std::array<std::size_t, 256> counts{};
        for (const run& r : rs)
            countbytes(cells + r.begin, std::size_t(r.end - r.begin), prop, counts);
        return byteentries(counts);
    }
    cellcensus counted;
    for (const run& r : rs)
        counted.add(cells + r.begin, std::size_t(r.end - r.begin));
    return counted.entries();
}

std::vector<censusentry> census(const ds1t& ds1, int map, int prop)
{
    std::vector<censusentry> entries = censusbyvalue(ds1, cellscope::wholemap(map), prop);
    mostfrequentfirst(entries);
    return entries;
}
