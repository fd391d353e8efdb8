/*
 * Builds, merges and compares sets of map cells held either as bare bounds or as rows of bits. The
 * factories start from an empty set with clamped sides and then fill in bounds or bits. Whatever
 * writes bits hands them to settle, which derives count and bounds and drops the bits of a full
 * rectangle, so each set has one stored form. Merging reads both operands through rowof, which
 * gives the same row words for either form, and equality relies on that single form.
 */
#include "select/cellselection.h"

#include <algorithm>

namespace {

// A row has a fixed number of words, so a width past maxside would make setrun write beyond them.
int side(int n)
{
    return std::clamp(n, 0, ds1t::maxside);
}

// The bits of cells left to right of one row, in its words.
void setrun(cellselection::rowbits& words, int left, int right)
{
    // Each pass fills one word. Cells 60 to 130 set bits 60 to 63 of word 0, all of word 1 and
    // bits 0 to 2 of word 2.
    for (int x = left; x <= right;) {
        const std::size_t k = std::size_t(x) / 64;
        const int last = std::min(right, int(k * 64) + 63);
        const unsigned from = unsigned(x) % 64, to = unsigned(last) % 64;
        // A shift by 64 is undefined, so a run that reaches bit 63 takes the full mask instead.
        const std::uint64_t upto = to == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (to + 1)) - 1;
        words[k] |= upto & (~std::uint64_t(0) << from);
        x = last + 1;
    }
}

}  // namespace

cellselection cellselection::none(int columns, int rows)
{
    cellselection s;
    s.cols_ = side(columns);
    s.rows_ = side(rows);
    return s;
}

cellselection cellselection::all(int columns, int rows)
{
    // The largest corners possible; rectangle cuts them down to the map.
    return rectangle(columns, rows, {0, 0, ds1t::maxside - 1, ds1t::maxside - 1});
}

cellselection cellselection::rectangle(int columns, int rows, const cellrect& area)
{
    cellselection s = none(columns, rows);
    const cellrect inside{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, s.cols_ - 1),
                          std::min(area.bottom, s.rows_ - 1)};
    // An area wholly outside the map, or a map with a side of 0, fails this test and leaves the
    // empty set from none.
    if (inside.left <= inside.right && inside.top <= inside.bottom) {
        s.bounds_ = inside;
        s.count_ = std::size_t(inside.width()) * std::size_t(inside.height());
    }
    return s;
}

cellselection cellselection::marked(int columns, int rows, std::span<const std::uint8_t> marks)
{
    cellselection s = none(columns, rows);
    s.bits_.assign(std::size_t(s.rows_) * wordsarow, 0);
    const std::size_t cols = std::size_t(s.cols_);
    for (std::size_t y = 0; y < std::size_t(s.rows_); ++y) {
        const std::size_t from = y * cols;
        // Marks may end early, even within a row; the cells without one keep their 0 bits.
        if (from >= marks.size())
            break;
        const std::uint8_t* row = marks.data() + from;
        const std::size_t n = std::min(cols, marks.size() - from);
        std::uint64_t* words = s.bits_.data() + y * wordsarow;
        for (std::size_t x = 0; x < n; ++x)
            words[x / 64] |= std::uint64_t(row[x] != 0) << (x % 64);
    }
    s.settle();
    return s;
}

cellselection::rowbits cellselection::rowof(int row) const
{
    rowbits words{};
    if (row < 0 || row >= rows_ || empty())
        return words;
    if (!bits_.empty())
        std::copy_n(bits_.begin() + std::ptrdiff_t(std::size_t(row) * wordsarow), wordsarow, words.begin());
    else if (row >= bounds_.top && row <= bounds_.bottom)
        setrun(words, bounds_.left, bounds_.right);
    return words;
}

// Needs bits_ to hold rows_ x wordsarow words with no bit at or past cols_, since every set bit is
// counted as a cell.
void cellselection::settle()
{
    count_ = 0;
    bounds_ = {0, 0, -1, -1};
    int left = cols_, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < rows_; ++y) {
        const std::uint64_t* words = bits_.data() + std::size_t(y) * wordsarow;
        std::size_t n = 0;
        for (std::size_t k = 0; k < wordsarow; ++k) {
            n += std::size_t(std::popcount(words[k]));
            if (words[k]) {
                // With bits 3 to 5 of word 1 set, left becomes 64 + 3 = 67 and right 64 + 63 - 58
                // = 69.
                left = std::min(left, int(k * 64) + std::countr_zero(words[k]));
                right = std::max(right, int(k * 64) + 63 - std::countl_zero(words[k]));
            }
        }
        if (n) {
            top = top < 0 ? y : top;
            bottom = y;
            count_ += n;
        }
    }
    if (count_)
        bounds_ = {left, top, right, bottom};
    // a rectangle's cells, or none, need no bits
    if (count_ == 0 || count_ == std::size_t(bounds_.width()) * std::size_t(bounds_.height()))
        bits_ = {};
}

void cellselection::combine(selectmode mode, const cellselection& other)
{
    if (mode == selectmode::replace) {
        // other's cells of this map; itself when it is of this map's size
        if (other.cols_ == cols_ && other.rows_ == rows_) {
            *this = other;
            return;
        }
        *this = none(cols_, rows_);
        // The sizes differ here, so other is not this object and clearing this one has not emptied
        // it.
        mode = selectmode::add;
    }
    // cells added to a rectangle that holds them leave it as it is
    if (mode == selectmode::add && bits_.empty() && !empty() && !other.empty() &&
        (other.bounds_.left >= bounds_.left && other.bounds_.right <= bounds_.right &&
         other.bounds_.top >= bounds_.top && other.bounds_.bottom <= bounds_.bottom))
        return;
    // Built apart from bits_, because rowof still reads the old bits and bounds of this selection,
    // and of other when both are the same object.
    std::vector<std::uint64_t> bits(std::size_t(rows_) * wordsarow);
    // Masks off other's columns beyond this map: for 100 columns, word 0 is full, word 1 has bits
    // 0 to 35 and the rest are 0. Rows need no mask, as rowof gives 0 for those other lacks.
    rowbits inmap{};
    if (cols_ > 0)
        setrun(inmap, 0, cols_ - 1);
    for (int y = 0; y < rows_; ++y) {
        const rowbits mine = rowof(y), theirs = other.rowof(y);
        std::uint64_t* out = bits.data() + std::size_t(y) * wordsarow;
        for (std::size_t k = 0; k < wordsarow; ++k) {
            const std::uint64_t t = theirs[k] & inmap[k];
            switch (mode) {
            case selectmode::add:
                out[k] = mine[k] | t;
                break;
            case selectmode::subtract:
                out[k] = mine[k] & ~t;
                break;
            case selectmode::intersect:
            // A replace has already returned or become an add by now.
            case selectmode::replace:
                out[k] = mine[k] & t;
                break;
            }
        }
    }
    bits_ = std::move(bits);
    settle();
}

cellselection cellselection::inverse() const
{
    cellselection everything = all(cols_, rows_);
    everything.combine(selectmode::subtract, *this);
    return everything;
}

std::vector<cellrun> cellselection::runs() const
{
    std::vector<cellrun> out;
    eachrun([&](const cellrun& r) { out.push_back(r); });
    return out;
}

std::vector<cellxy> cellselection::cells() const
{
    std::vector<cellxy> out;
    out.reserve(count_);
    eachrun([&](const cellrun& r) {
        for (int x = r.left; x <= r.right; ++x)
            out.push_back({x, r.row});
    });
    return out;
}

bool operator==(const cellselection& a, const cellselection& b)
{
    if (a.cols_ != b.cols_ || a.rows_ != b.rows_ || a.count_ != b.count_ || a.bounds() != b.bounds())
        return false;
    // a rectangle is always kept as one, so two of them are equal by their bounds
    if (a.bits_.empty() || b.bits_.empty())
        return a.bits_.empty() && b.bits_.empty();
    return a.bits_ == b.bits_;
}
