// The outline of a selection of any shape as the grid draws it: the lines
// between the cells selected and the others (selectionoutline.h) dashed in
// black and white, so that it reads on every colour, in every view, a
// designed pixel either side of the line between the cells (two at 96
// DPI), its dashes four designed pixels long. Standard C++ only; a back end
// fills the rectangles it gives.
#pragma once

#include <vector>

#include "gridlook.h"
#include "gridstate.h"
#include "select/selectionoutline.h"

// A dash: a rectangle of the cell area's pixels, black or white.
struct outlinedash {
    int x = 0, y = 0, width = 0, height = 0;
    bool dark = false;
    bool operator==(const outlinedash&) const = default;
};

// The dashes of lines that show in the view of grid (as look draws it) and
// touch the area from (x0, y0) to (x1, y1), both included, in the cell
// area's pixels; none beyond the cells shown.
std::vector<outlinedash> outlinedashes(const std::vector<outlineline>& lines, const gridstate& grid,
                                       const gridlook& look, int x0, int y0, int x1, int y1);
