#include "search/cellsearch.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    const cellrect inside = clip(doc, scope.area);
    std::vector<run> out;
    for (std::int64_t y = inside.top; inside.left <= inside.right && y <= inside.bottom; ++y) {
        const run r{base + y * doc.cols + inside.left, base + y * doc.cols + inside.right + 1};
        if (!out.empty() && out.back().end == r.begin)
            out.back().end = r.end;  // whole rows make one run
        else
            out.push_back(r);
    }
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

// What a replacement makes of a cell, on the cell as one word: the bytes
// kept, or'ed with the bytes given.
struct wordreplacement {
    std::uint32_t keep = 0, value = 0;

    explicit wordreplacement(const cellreplacement& r)
    {
        cellt keepbytes{}, valuebytes{};
        for (int k = 0; k < 4; ++k) {
            keepbytes.props[k] = r.keep[std::size_t(k)] ? 0xFF : 0;
            valuebytes.props[k] = r.keep[std::size_t(k)] ? 0 : r.value.props[k];
        }
        std::memcpy(&keep, keepbytes.props, 4);
        std::memcpy(&value, valuebytes.props, 4);
    }
    static std::uint32_t word(const cellt& c)
    {
        std::uint32_t w;
        std::memcpy(&w, c.props, 4);
        return w;
    }
    std::uint32_t applied(std::uint32_t w) const { return (w & keep) | value; }
};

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

namespace {

// A pattern as tests on a cell's four bytes taken as one word, in the
// order they lie in memory, so that a loop of them runs on the processor's
// vector units: each byte in its range, or where every range is one value
// or any byte, the word masked.
struct wordpattern {
    static constexpr std::uint32_t high = 0x80808080u;
    std::uint32_t lo = 0, span = 0, mask = 0, value = 0;
    bool exact = true;

    explicit wordpattern(const cellpattern& p)
    {
        cellt los{}, spans{}, masks{}, values{};
        for (int k = 0; k < 4; ++k) {
            const byterange& r = p.props[std::size_t(k)];
            los.props[k] = r.lo;
            spans.props[k] = std::uint8_t(r.hi - r.lo);
            masks.props[k] = r.any() ? 0 : 0xFF;
            values.props[k] = r.any() ? 0 : r.lo;
            exact &= r.any() || r.lo == r.hi;
        }
        std::memcpy(&lo, los.props, 4);
        std::memcpy(&span, spans.props, 4);
        std::memcpy(&mask, masks.props, 4);
        std::memcpy(&value, values.props, 4);
    }

    std::uint32_t exactmatch(std::uint32_t w) const { return (w & mask) == value; }
    bool matches(std::uint32_t w) const { return (exact ? exactmatch(w) : rangematch(w)) != 0; }

    // Each byte b of w in its range: (b - lo) <= span, as bytes, with no
    // borrow or carry from one byte to the next.
    std::uint32_t rangematch(std::uint32_t w) const
    {
        const std::uint32_t d = ((w | high) - (lo & ~high)) ^ ((w ^ ~lo) & high);  // b - lo
        const std::uint32_t z = (span | high) - (d & ~high);  // high bit: low 7 bits of d <= span's
        const std::uint32_t le = ((~d & span) | (~(d ^ span) & z)) & high;
        return le == high;
    }
};

template <class test_t>
std::size_t countwords(const cellt* cells, std::size_t n, test_t test)
{
    const std::uint8_t* bytes = cells[0].props;
    std::size_t found = 0;
    // counted in 32 bits, a word as wide as the cells', a billion cells at a time
    for (std::size_t from = 0; from < n; from += std::size_t(1) << 30) {
        const std::uint32_t count = std::uint32_t(std::min(n - from, std::size_t(1) << 30));
        std::uint32_t part = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t w;
            std::memcpy(&w, bytes + 4 * (from + i), 4);
            part += test(w);
        }
        found += part;
    }
    return found;
}

}  // namespace

std::size_t countcells(const cellt* cells, std::size_t n, const cellpattern& pattern)
{
    if (n == 0)
        return 0;
    const wordpattern words(pattern);
    if (words.exact)
        return countwords(cells, n, [&](std::uint32_t w) { return words.exactmatch(w); });
    return countwords(cells, n, [&](std::uint32_t w) { return words.rangematch(w); });
}

void matchcells(const cellt* cells, std::size_t n, const cellpattern& pattern, bool* out)
{
    const wordpattern words(pattern);
    const std::uint8_t* bytes = cells[0].props;
    const auto each = [&](auto test) {
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t w;
            std::memcpy(&w, bytes + 4 * i, 4);
            out[i] = test(w) != 0;
        }
    };
    if (n == 0)
        return;
    if (words.exact)
        each([&](std::uint32_t w) { return words.exactmatch(w); });
    else
        each([&](std::uint32_t w) { return words.rangematch(w); });
}

std::vector<cellplace> matchplaces(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope)
{
    const layout doc = layoutof(ds1);
    const std::vector<run> rs = runs(doc, scope);
    const cellt* cells = ds1.storedcells();
    const wordpattern words(pattern);
    std::vector<cellplace> places;
    places.reserve(countcells(ds1, pattern, scope));
    walk(doc, rs, [&](std::int64_t i, const cellplace& p) {
        if (words.matches(wordreplacement::word(cells[i])))
            places.push_back(p);
    });
    return places;
}

std::size_t replacecells(ds1t& ds1, const cellpattern& pattern, const cellreplacement& replacement,
                         const cellscope& scope)
{
    const wordpattern words(pattern);
    const wordreplacement with(replacement);
    std::uint8_t* bytes = ds1.mapbytes();
    std::size_t changed = 0;
    // each cell written back, changed or not, so that the loop runs on the
    // vector units: a match gets its new word
    const auto each = [&](const run& r, auto test) {
        for (std::int64_t i = r.begin; i < r.end; ++i) {
            std::uint32_t w;
            std::memcpy(&w, bytes + 4 * i, 4);
            const std::uint32_t after = test(w) ? with.applied(w) : w;
            changed += after != w;
            std::memcpy(bytes + 4 * i, &after, 4);
        }
    };
    for (const run& r : runs(layoutof(ds1), scope)) {
        if (words.exact)
            each(r, [&](std::uint32_t w) { return words.exactmatch(w); });
        else
            each(r, [&](std::uint32_t w) { return words.rangematch(w); });
    }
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
        const std::uint32_t w = wordreplacement::word(c);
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
            const std::uint32_t after = with.applied(wordreplacement::word(before));
            std::memcpy(cells[i].props, &after, 4);
            step.changes.emplace_back(p.map, p.col, p.row, before, cells[i]);
        });

    // shown: the first change, or the scope's first cell; a rectangle
    // selected as far as it lies inside the map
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
