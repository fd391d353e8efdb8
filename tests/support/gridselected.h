#pragma once
// What the window's tests of both back ends read of cells and of the grid's
// selection: cells as their first bytes, and the cells the grid shows
// selected (of its rectangle and its shape) as a selection.
#include <cstdint>
#include <string>
#include <vector>

#include "select/cellselection.h"
#include "tstringgrid.h"

inline std::string firstbytes(const std::vector<cellt>& cells)
{
    std::string text;
    for (const cellt& c : cells)
        text += std::to_string(c.props[0]) + " ";
    return text;
}

inline cellselection shownselected(const TStringGrid& grid)
{
    std::vector<std::uint8_t> marks;
    for (int y = 0; y < grid.RowCount(); ++y)
        for (int x = 0; x < grid.ColCount(); ++x)
            marks.push_back(grid.IsSelected(x, y) ? 1 : 0);
    return cellselection::marked(grid.ColCount(), grid.RowCount(), marks);
}
