// A count of each distinct value among many cells (or bytes), however many
// files they come from: a table of the values seen, not a list of cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/cellsearch.h"

class celltally {
public:
    // n more of value.
    void add(std::uint32_t value, std::uint64_t n = 1);
    // Every count of other added to this one.
    void add(const celltally& other);
    // The cells (prop 0) or byte prop (1 to 4) of n cells from cells on.
    void addcells(const cellt* cells, std::size_t n, int prop);

    // Each value with its count, most frequent first, equally frequent ones
    // by their value, smaller first: a map's census (cellsearch.h) of them.
    std::vector<censusentry> entries() const;

private:
    void grow();

    // open addressing: a count of 0 is an empty slot
    std::vector<std::uint32_t> values_;
    std::vector<std::uint64_t> counts_;
    std::size_t used_ = 0;
};
