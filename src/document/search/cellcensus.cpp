#include "search/cellcensus.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr int slotbits = 12;
constexpr std::size_t slots = std::size_t(1) << slotbits;
// more distinct cells than this and the table gives way to a sort
constexpr std::size_t mostgroups = slots / 2;

// Two ways to mix a word's bits into a slot: multiplication by an odd
// number, whose top bits depend on every bit of the word.
constexpr std::uint32_t first = 0x9E3779B1u, second = 0x85EBCA77u;

constexpr std::uint32_t slotof(std::uint32_t word, std::uint32_t mix)
{
    return (word * mix) >> (32 - slotbits);
}

// The number that multiplied by the odd number m gives 1 (modulo 2^32).
constexpr std::uint32_t inverse(std::uint32_t m)
{
    std::uint32_t x = m;  // right in its lowest 3 bits; each step doubles them
    for (int k = 0; k < 5; ++k)
        x *= 2 - m * x;
    return x;
}
static_assert(first * inverse(first) == 1);

// For each slot k a word that no cell of it can be, which marks it empty:
// one whose first and second slots are both others, so that an empty slot
// never matches a cell.
constexpr std::array<std::uint32_t, slots> emptywords = [] {
    std::array<std::uint32_t, slots> words{};
    for (std::size_t k = 0; k < slots; ++k)
        for (std::size_t j = 1;; ++j) {
            const auto w = std::uint32_t(((k + j) & (slots - 1)) << (32 - slotbits)) * inverse(first);
            if (slotof(w, second) != k) {
                words[k] = w;
                break;
            }
        }
    return words;
}();
static_assert(slotof(emptywords[7], first) != 7 && slotof(emptywords[7], second) != 7);

// A cell as the word that its four bytes make in memory, and back.
std::uint32_t wordof(const cellt& c)
{
    std::uint32_t w;
    std::memcpy(&w, c.props, 4);
    return w;
}
cellt cellof(std::uint32_t word)
{
    cellt c;
    std::memcpy(c.props, &word, 4);
    return c;
}

// cellvalue of the cell whose bytes make word.
std::uint32_t valueof(std::uint32_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
    else
        return word;
}

// values sorted, smaller first: by radix, 11 bits a pass from the lowest,
// a pass left out where every value has the same digit. spare is scratch
// room.
void radixsort(std::vector<std::uint32_t>& values, std::vector<std::uint32_t>& spare)
{
    constexpr int passes = 3, digitbits = 11;
    constexpr std::uint32_t digits = 1u << digitbits;
    const std::size_t n = values.size();
    std::vector<std::array<std::size_t, digits>> counts(passes);
    for (const std::uint32_t v : values)
        for (int p = 0; p < passes; ++p)
            ++counts[std::size_t(p)][(v >> (p * digitbits)) & (digits - 1)];
    spare.resize(n);
    for (int p = 0; p < passes; ++p) {
        std::array<std::size_t, digits>& count = counts[std::size_t(p)];
        if (std::find(count.begin(), count.end(), n) != count.end())
            continue;
        std::size_t at = 0;
        for (std::size_t& c : count)
            at += std::exchange(c, at);
        for (const std::uint32_t v : values)
            spare[count[(v >> (p * digitbits)) & (digits - 1)]++] = v;
        values.swap(spare);
    }
}

}  // namespace

// Two counts a slot, one for each of two cells in a row: a run of one cell
// then adds to two counts in turn rather than to one, each add waiting for
// the one before.
constexpr std::size_t lanes = 2;

struct cellcensus::table {
    std::array<std::uint32_t, slots> words = emptywords;  // each slot's cell, or its empty word
    // a slot's counts, set as it is taken (so that a new table writes no more
    // than its words)
    std::array<std::array<std::uint32_t, slots>, lanes> counts;
    std::vector<std::uint16_t> used;  // the slots taken, in turn
    std::size_t cells = 0;            // counted in the table, at most a count's largest

    table() { used.reserve(mostgroups + 1); }
    std::size_t count(std::size_t k) const
    {
        std::size_t n = 0;
        for (const auto& lane : counts)
            n += lane[k];
        return n;
    }
    void empty(std::size_t k) { words[k] = emptywords[k]; }
};

cellcensus::cellcensus() : table_(std::make_unique<table>()) {}

cellcensus::~cellcensus() = default;

void cellcensus::addslow(std::uint32_t word)
{
    table& t = *table_;
    const std::uint32_t k1 = slotof(word, first), k2 = slotof(word, second);
    // (the table emptied by the cell before, or both places taken by others)
    const std::uint32_t k = t.words[k1] == emptywords[k1] ? k1 : t.words[k2] == emptywords[k2] ? k2 : slots;
    if (full_ || k == slots) {
        sorted_.push_back(valueof(word));
        return;
    }
    t.words[k] = word;
    for (auto& lane : t.counts)
        lane[k] = 0;
    ++t.counts[0][k];
    t.used.push_back(std::uint16_t(k));
    if (t.used.size() > mostgroups)
        spill();
}

void cellcensus::spill()
{
    table& t = *table_;
    for (const std::uint16_t k : t.used) {
        sorted_.insert(sorted_.end(), t.count(k), valueof(t.words[k]));
        t.empty(k);
    }
    t.used.clear();
    t.cells = 0;
    full_ = true;
}

void cellcensus::add(const cellt* cells, std::size_t n)
{
    table& t = *table_;
    std::size_t i = 0;
    // the table's counts hold up to their largest value
    if (!full_ && n > std::numeric_limits<std::uint32_t>::max() - t.cells)
        spill();
    if (!full_) {
        // a cell in its first place, or its second, or a new one
        const auto one = [&](std::uint32_t w, std::size_t lane) {
            const std::uint32_t k1 = slotof(w, first);
            if (t.words[k1] == w) {
                ++t.counts[lane][k1];
                return;
            }
            const std::uint32_t k2 = slotof(w, second);
            if (t.words[k2] == w)
                ++t.counts[lane][k2];
            else
                addslow(w);  // (to the sort once the table is full)
        };
        for (; i + lanes <= n && !full_; i += lanes)
            for (std::size_t j = 0; j < lanes; ++j)
                one(wordof(cells[i + j]), j);
        for (; i < n && !full_; ++i)
            one(wordof(cells[i]), 0);
        t.cells += i;
    }
    // the rest, once the table is full, to be sorted
    const std::size_t from = i, had = sorted_.size();
    sorted_.resize(had + (n - from));
    for (; i < n; ++i)
        sorted_[had + (i - from)] = valueof(wordof(cells[i]));
}

std::vector<censusentry> cellcensus::entries(order in)
{
    table& t = *table_;
    // the table's cells (none once it is full), and the cells to be sorted:
    // every cell then, else the few whose places two other cells took, none
    // of them in the table
    std::vector<censusentry> out;
    out.reserve(t.used.size());
    for (const std::uint16_t k : t.used) {
        out.push_back({cellvalue(cellof(t.words[k])), t.count(k)});
        t.empty(k);
    }
    t.used.clear();
    t.cells = 0;

    std::vector<std::uint32_t> spare;
    radixsort(sorted_, spare);
    const std::uint32_t* v = sorted_.data();
    const std::size_t n = sorted_.size();
    std::size_t distinct = n ? 1 : 0;
    for (std::size_t i = 1; i < n; ++i)
        distinct += v[i] != v[i - 1];
    out.reserve(out.size() + distinct);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && v[j] == v[i])
            ++j;
        out.push_back({v[i], j - i});
        i = j;
    }
    if (!full_ && in == order::byvalue)
        std::sort(out.begin(), out.end(), [](const censusentry& a, const censusentry& b) { return a.value < b.value; });
    sorted_.clear();
    full_ = false;
    return out;
}

void countbytes(const cellt* cells, std::size_t n, int prop, std::array<std::size_t, 256>& counts)
{
    const std::size_t k = std::size_t(prop - 1);
    for (std::size_t i = 0; i < n; ++i)
        ++counts[cells[i].props[k]];
}

std::vector<censusentry> byteentries(const std::array<std::size_t, 256>& counts)
{
    std::vector<censusentry> entries;
    for (std::uint32_t v = 0; v < 256; ++v)
        if (counts[v])
            entries.push_back({v, counts[v]});
    return entries;
}

void mostfrequentfirst(std::vector<censusentry>& entries)
{
    const auto morefirst = [](const censusentry& a, const censusentry& b) { return a.count > b.count; };
    // by value already: a stable sort by count keeps smaller values first
    if (!std::is_sorted(entries.begin(), entries.end(), morefirst))
        std::stable_sort(entries.begin(), entries.end(), morefirst);
}
