#include "output/celltally.h"

#include <algorithm>
#include <array>

namespace {

std::size_t slot(std::uint32_t value, std::size_t size)
{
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

void celltally::add(const celltally& other)
{
    for (std::size_t i = 0; i < other.counts_.size(); ++i)
        if (other.counts_[i])
            add(other.values_[i], other.counts_[i]);
}

void celltally::addcells(const cellt* cells, std::size_t n, int prop)
{
    if (prop >= 1 && prop <= 4) {
        std::array<std::uint64_t, 256> bytes{};
        for (std::size_t i = 0; i < n; ++i)
            ++bytes[cells[i].props[prop - 1]];
        for (std::uint32_t v = 0; v < 256; ++v)
            add(v, bytes[v]);
        return;
    }
    // runs of one cell, as maps have them, counted before they are added
    for (std::size_t i = 0; i < n;) {
        const std::uint32_t value = cellvalue(cells[i]);
        std::size_t run = 1;
        while (i + run < n && cellvalue(cells[i + run]) == value)
            ++run;
        add(value, run);
        i += run;
    }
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
