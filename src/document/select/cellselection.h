// The cells selected on the map edited: any set of its cells, made by a
// drag's rectangle, the Wand's region or Same's cells (likecells.h), each
// added, taken away or kept where it meets the one before. A rectangle (and
// no cell at all) is kept as its corners alone; any other shape as a bitset
// of the map's cells, four words of 64 bits a row, with its count and its
// bounding rectangle beside it. The same cells make equal selections
// whichever way they are kept.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "edits/cellblock.h"
#include "format/ds1.h"
#include "paint/linecells.h"

// Cells left to right along one row, both ends included.
struct cellrun {
    int row = 0, left = 0, right = 0;
    bool operator==(const cellrun&) const = default;
};

// How a selection made anew meets the one there: a plain click or drag
// replaces it, with Shift it adds to it, with Ctrl it takes away from it,
// with both it keeps the cells that lie in both.
enum class selectmode { replace, add, subtract, intersect };

class cellselection {
public:
    // No cell, of a map of no cells.
    cellselection() = default;

    // No cell, every cell, or area's cells (as far as area lies inside the
    // map) of a map of columns x rows cells; a side beyond 0 to
    // ds1t::maxside is taken as the nearest of them.
    static cellselection none(int columns, int rows);
    static cellselection all(int columns, int rows);
    static cellselection rectangle(int columns, int rows, const cellrect& area);
    // The cells whose mark is not 0, of marks' first columns x rows marks,
    // one a cell, row after row (a mark that is missing is 0).
    static cellselection marked(int columns, int rows, std::span<const std::uint8_t> marks);

    // The map's size.
    int columns() const { return cols_; }
    int rows() const { return rows_; }

    // Whether cell (col, row) is selected; never a cell outside the map.
    bool contains(int col, int row) const
    {
        if (!bounds_.contains(col, row))
            return false;
        return bits_.empty() ||
               (bits_[std::size_t(row) * wordsarow + std::size_t(col) / 64] >> (unsigned(col) % 64) & 1) != 0;
    }
    bool empty() const { return count_ == 0; }
    // The cells selected.
    std::size_t count() const { return count_; }
    // The smallest rectangle that holds every cell selected; {0, 0, -1, -1}
    // when none is.
    cellrect bounds() const { return bounds_; }
    // Whether the cells selected are every cell of a rectangle (one cell or
    // more).
    bool isrectangle() const { return !empty() && bits_.empty(); }

    // The cells as mode says of this selection and other, of the same map's
    // size: other's cells beyond this map's are left out.
    void combine(selectmode mode, const cellselection& other);
    // Every cell of the map that this selection leaves out.
    cellselection inverse() const;

    // visit(cellrun) for each run of cells selected, in reading order: rows
    // top to bottom, the runs of a row left to right, apart from each other.
    template <class visit_t>
    void eachrun(visit_t visit) const;
    std::vector<cellrun> runs() const;
    // The cells selected in reading order.
    std::vector<cellxy> cells() const;

    // Of the same map's size, with the same cells.
    friend bool operator==(const cellselection& a, const cellselection& b);

    // Row row's cells as bits: cell x as bit x % 64 of word x / 64; 0 for a
    // row outside the map.
    static constexpr std::size_t wordsarow = std::size_t(ds1t::maxside) / 64;
    using rowbits = std::array<std::uint64_t, wordsarow>;
    rowbits rowof(int row) const;

private:
    // Counts the cells of bits_ and finds their bounds; keeps them as a
    // rectangle when they are one.
    void settle();

    int cols_ = 0, rows_ = 0;
    std::size_t count_ = 0;
    cellrect bounds_{0, 0, -1, -1};  // {0, 0, -1, -1} when no cell is selected
    // empty: the cells are bounds_'s, or none; else rows_ x wordsarow words
    std::vector<std::uint64_t> bits_;
};

template <class visit_t>
void cellselection::eachrun(visit_t visit) const
{
    if (empty())
        return;
    if (bits_.empty()) {
        for (int y = bounds_.top; y <= bounds_.bottom; ++y)
            visit(cellrun{y, bounds_.left, bounds_.right});
        return;
    }
    for (int y = bounds_.top; y <= bounds_.bottom; ++y) {
        const std::uint64_t* words = bits_.data() + std::size_t(y) * wordsarow;
        // a run's start and end found a word at a time: the first bit set,
        // then the first bit clear after it (a run may go on into the next
        // word)
        int x = bounds_.left;
        while (x <= bounds_.right) {
            std::size_t k = std::size_t(x) / 64;
            std::uint64_t w = words[k] & (~std::uint64_t(0) << (unsigned(x) % 64));
            while (w == 0 && ++k < wordsarow)
                w = words[k];
            if (w == 0)
                break;
            const int left = int(k * 64) + std::countr_zero(w);
            std::uint64_t gaps = ~words[k] & (~std::uint64_t(0) << (unsigned(left) % 64));
            while (gaps == 0 && ++k < wordsarow)
                gaps = ~words[k];
            const int end = gaps == 0 ? cols_ : int(k * 64) + std::countr_zero(gaps);
            visit(cellrun{y, left, end - 1});
            x = end + 1;
        }
    }
}
