// A count of each distinct value among many cells (or bytes), however many
// files they come from: the sum of their censuses, a table of the values
// seen, not a list of cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/cellcensus.h"

class celltally {
public:
    // n more of value.
    void add(std::uint32_t value, std::uint64_t n = 1);
    // Every count of a census (cellcensus.h) added to this one's.
    void add(const std::vector<censusentry>& entries);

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
