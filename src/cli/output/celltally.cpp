/*
 * Counts distinct values in a hash table of two parallel arrays: add() probes from a value's slot
 * to its match or the next free slot, and grow() doubles the arrays and adds everything again,
 * since slots depend on the size.
 */
#include "output/celltally.h"

#include <algorithm>

namespace {

std::size_t slot(std::uint32_t value, std::size_t size)
{
    // The mask stands in for a modulo only because the size is a power of two: 64 at first, then
    // doubled.
    return std::size_t((value * 0x9E3779B1u) >> 7) & (size - 1);
}

}  // namespace

void celltally::grow()
{
    std::vector<std::uint32_t> values = std::move(values_);
    std::vector<std::uint64_t> counts = std::move(counts_);
    const std::size_t size = std::max<std::size_t>(64, 2 * counts.size());
    values_.assign(size, 0);
    counts_.assign(size, 0);
    used_ = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i])
            add(values[i], counts[i]);
}

void celltally::add(std::uint32_t value, std::uint64_t n)
{
    if (n == 0)
        return;
    // At least half the slots stay empty, which lets the probe below end: with 32 of 64 used, 2 *
    // 33 > 64 grows the table to 128.
    if (2 * (used_ + 1) > counts_.size())
        grow();
    for (std::size_t i = slot(value, counts_.size());; i = (i + 1) & (counts_.size() - 1)) {
        if (counts_[i] == 0) {
            values_[i] = value;
            counts_[i] = n;
            ++used_;
            return;
        }
        if (values_[i] == value) {
            counts_[i] += n;
            return;
        }
    }
}

void celltally::add(const std::vector<censusentry>& entries)
{
    for (const censusentry& e : entries)
        add(e.value, e.count);
}

std::vector<censusentry> celltally::entries() const
{
    std::vector<censusentry> out;
    out.reserve(used_);
    for (std::size_t i = 0; i < counts_.size(); ++i)
        if (counts_[i])
            out.push_back({values_[i], std::size_t(counts_[i])});
    std::sort(out.begin(), out.end(), [](const censusentry& a, const censusentry& b) {
        return a.count != b.count ? a.count > b.count : a.value < b.value;
    });
    return out;
}
