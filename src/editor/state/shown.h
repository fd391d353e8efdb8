// What the window shows after an operation of the editor state
// (editorstate.h): the form reads this and shows it, nothing more. An
// operation that is refused changed nothing and shows its error alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edits/cellblock.h"
#include "format/ds1error.h"
#include "paint/linecells.h"
#include "select/cellselection.h"

struct shown {
    std::optional<ds1error> error;  // the error box
    // The document changed as a whole or is another: the maps' count (the
    // selector's range) and the summary.
    bool document = false;
    // The map edited now, which the selector shows; 0 when it stays.
    int map = 0;
    // The map edited anew: its size, every cell and the palette.
    bool allcells = false;
    // Or only these cells of the map edited, changed by a tool.
    std::vector<cellxy> cells;
    // Or the colour of every cell anew, the letters as they are: the maps
    // shown or their strengths changed.
    bool colours = false;
    // The grid shows other cells than before (another map, another
    // document): screen readers take its table anew.
    bool renew = false;
    // The cell made current and scrolled into view.
    std::optional<cellxy> current;
    // The cells selected (holding the current cell), as the editor state
    // now has them: the grid's rectangle, and with it the selection of any
    // shape (none when the rectangle is the selection).
    std::optional<cellrect> selection;
    std::shared_ptr<const cellselection> shape;
    bool palette = false;    // the census of the map edited anew
    bool inspector = false;  // the current cell's bytes anew
    bool status = false;     // the status bar anew
    bool layers = false;     // the layers panel anew: the maps shown, their strengths
    bool focusgrid = false;  // the keyboard's focus to the grid (a cell found)
    std::string message;     // a box with the program's title: "No cell matches."

    // This, then what later shows: later's view and message over this
    // one's, the cells of both, the first error.
    shown& then(shown later);
};

// A refusal: the error being handled, as a ds1error (only inside a catch
// block).
shown refused();
