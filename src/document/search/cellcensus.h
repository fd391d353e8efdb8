// The census of many cells: each distinct cell (or value of one property
// byte) with how many of the cells have it. The one counting core of the
// palette, ds1tool stats and the Python module's census.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "format/ds1.h"

// A cell's four bytes as one number, property 1 the highest byte: the
// number that its eight hex digits write, and the order of the census.
inline std::uint32_t cellvalue(const cellt& c)
{
    return std::uint32_t(c.props[0]) << 24 | std::uint32_t(c.props[1]) << 16 | std::uint32_t(c.props[2]) << 8 |
           std::uint32_t(c.props[3]);
}

struct censusentry {
    std::uint32_t value;  // a cellvalue, or one byte's value
    std::size_t count;
    bool operator==(const censusentry&) const = default;
};

// Counts cells as they come, in pieces, and gives each distinct one with
// its count in the order of their values (as the cells' bytes sort). Each
// cell is taken as one 32-bit word and put in a group of a table by a few
// bits of the word mixed: a group holds one value, found with one
// comparison (or a second place when the first is another value's). When
// the table fills up (more distinct cells than it holds), the rest of the
// cells are sorted whole as words, by radix, instead.
class cellcensus {
public:
    cellcensus();
    ~cellcensus();
    cellcensus(const cellcensus&) = delete;
    cellcensus& operator=(const cellcensus&) = delete;

    // n more cells from cells on.
    void add(const cellt* cells, std::size_t n);
    // Each distinct cell seen with its count, by value, smaller first (or
    // in any order, for a sum of censuses); the census is empty again after.
    enum class order { byvalue, any };
    std::vector<censusentry> entries(order in = order::byvalue);

private:
    struct table;
    void addslow(std::uint32_t word);
    // The table's cells moved to those to be sorted, and every cell after.
    void spill();

    std::unique_ptr<table> table_;
    std::vector<std::uint32_t> sorted_;  // cells' values, to be sorted
    bool full_ = false;                  // every cell to be sorted
};

// The census of one property byte (1 to 4) of n cells, added to counts.
void countbytes(const cellt* cells, std::size_t n, int prop, std::array<std::size_t, 256>& counts);

// The census entries of counts: each value with a count, smaller first.
std::vector<censusentry> byteentries(const std::array<std::size_t, 256>& counts);

// entries, most frequent first, equally frequent ones by their value,
// smaller first (as they come when sorted by value).
void mostfrequentfirst(std::vector<censusentry>& entries);
