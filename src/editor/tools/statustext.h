// The status bar's text: the cell under the pointer, the tool, the brush,
// the zoom and the selection's size, each a part of its own, and the whole
// line that screen readers are given.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "edits/cellblock.h"
#include "format/ds1.h"
#include "toolkind.h"

struct statusview {
    bool pointing = false;   // the pointer is over a cell
    int col = 0, row = 0;    // that cell
    cellt cell{};            // its bytes
    char32_t letter = U' ';  // the letter the grid shows for it
    toolkind tool = toolkind::drag;
    const cellblock* brush = nullptr;
    char32_t brushletter = U' ';   // the letter of a brush of one cell
    int zoom = 100;                // the cells' size, in percent of the size at start
    int selcols = 1, selrows = 1;  // the selection's size: its bounding rectangle's
    bool shaped = false;           // a selection of any shape is made (a rectangle, or 1 x 1, among them)
    std::size_t selcells = 0;      // its cells when they are no rectangle
};

// The parts, in this order: "X 12, Y 4: A 152 11 12 13" (the letter left
// out where it is blank or a control code; empty when the pointer is off
// the cells), "Brush" (the tool), "Brush A 152 0 0 0" or "Brush 3 x 2"
// (a block), "Zoom 100%", "3 x 2 selected" for a rectangle (empty when
// the current cell alone is) or "132 cells selected" for another shape.
using statusparts = std::array<std::string, 5>;
statusparts statustext(const statusview& view);

// The parts that are not empty, joined by two spaces.
std::string statusline(const statusparts& parts);
