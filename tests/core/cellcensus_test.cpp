// The census of many cells against a plain count of them: one cell, a few,
// enough that two cells want each place of a third, more than the table
// holds, every cell distinct; all at once and in pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "casename.h"
#include "search/cellcensus.h"

namespace {

struct censuscase {
    const char* name;
    std::size_t cells, distinct;  // distinct: how many values the cells are drawn from
};

// clang-format off
const censuscase cases[] = {
    {"one cell",                    1,      1},
    {"one value",                   5000,   1},
    {"twelve values",               65536,  12},
    {"2,000 values: places taken",  65536,  2000},
    {"3,000 values: the table full", 65536, 3000},
    {"every cell distinct",         65536,  65536 * 4},
    {"a document's cells",          1310720, 400},
};
// clang-format on

std::vector<cellt> cellsof(const censuscase& c, std::mt19937& random)
{
    std::vector<std::uint32_t> values(c.distinct);
    for (std::uint32_t& v : values)
        v = std::uint32_t(random());
    std::vector<cellt> cells(c.cells);
    for (cellt& cell : cells) {
        const std::uint32_t v = values[random() % values.size()];
        cell = {{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}};
    }
    return cells;
}

std::vector<censusentry> counted(const std::vector<cellt>& cells)
{
    std::map<std::uint32_t, std::size_t> counts;
    for (const cellt& c : cells)
        ++counts[cellvalue(c)];
    std::vector<censusentry> out;
    for (const auto& [value, count] : counts)
        out.push_back({value, count});
    return out;
}

class CellCensus : public testing::TestWithParam<censuscase> {};

TEST_P(CellCensus, CountsEachDistinctCellByValue)
{
    std::mt19937 random(44);
    const std::vector<cellt> cells = cellsof(GetParam(), random);
    const std::vector<censusentry> expected = counted(cells);

    // at once, then the same census again in pieces of every size
    cellcensus census;
    census.add(cells.data(), cells.size());
    EXPECT_EQ(census.entries(), expected);
    for (std::size_t at = 0, piece = 1; at < cells.size(); at += piece, piece = piece * 3 + 1)
        census.add(cells.data() + at, std::min(piece, cells.size() - at));
    EXPECT_EQ(census.entries(), expected);

    // in any order, the same entries
    census.add(cells.data(), cells.size());
    std::vector<censusentry> any = census.entries(cellcensus::order::any);
    std::sort(any.begin(), any.end(), [](const censusentry& a, const censusentry& b) { return a.value < b.value; });
    EXPECT_EQ(any, expected);
    EXPECT_TRUE(census.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CellCensus, testing::ValuesIn(cases), casename());

TEST(CellCensus, MostFrequentFirstThenByValue)
{
    std::vector<censusentry> entries{{1, 5}, {2, 7}, {3, 5}, {4, 9}, {5, 7}};
    mostfrequentfirst(entries);
    EXPECT_EQ(entries, (std::vector<censusentry>{{4, 9}, {2, 7}, {5, 7}, {1, 5}, {3, 5}}));
}

TEST(CellCensus, BytesOfOneProperty)
{
    const std::vector<cellt> cells{{{1, 2, 3, 4}}, {{1, 9, 3, 4}}, {{0, 2, 255, 4}}};
    std::array<std::size_t, 256> counts{};
    countbytes(cells.data(), cells.size(), 3, counts);
    countbytes(cells.data(), 1, 3, counts);
    EXPECT_EQ(byteentries(counts), (std::vector<censusentry>{{3, 3}, {255, 1}}));
}

}  // namespace
