/*
 * Both selections come from one helper: markcells fills a vector of marks, and
 * cellselection::marked turns it into a selection of the map's size. The two public functions
 * differ only in the flag every.
 */
#include "select/likecells.h"

#include <cstdint>
#include <vector>

#include "paint/floodfill.h"

namespace {

cellselection like(const ds1t& ds1, int map, int col, int row, bool every)
{
    std::vector<std::uint8_t> mark;
    markcells(ds1, map, col, row, every, mark);
    return cellselection::marked(ds1.columns(), ds1.rows(), mark);
}

}  // namespace

cellselection wandcells(const ds1t& ds1, int map, int col, int row)
{
    return like(ds1, map, col, row, false);
}

cellselection samecells(const ds1t& ds1, int map, int col, int row)
{
    return like(ds1, map, col, row, true);
}
