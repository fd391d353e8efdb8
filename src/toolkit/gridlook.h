// How the grid shows its cells, beside where they are (gridstate.h): the
// cell sizes that zoom steps through, the sizes that show letters and lines,
// and the colour view. Standard C++ only; a back end paints from it.
//
// Zoom changes the grid's Pitch and keeps the current cell current and in
// view: at the same place in the cell area where the scroll range allows,
// else as near to it as it allows. It fires no event and leaves a drag on.
// Zoom and the colour view leave the selection as it is.
//
// The sizes are designed pixels (96 to the inch); on a screen of another
// DPI the cells, the lines and the zoom steps are that many device pixels
// scaled by DPI / 96 (Dpi), and Pitch and CellSize are the device's.
#pragma once

#include <array>
#include <cstdint>

#include "gridstate.h"

class gridlook {
public:
    // The cell sizes, as pixels from one cell to the next with the line
    // between them: 16, a 15-pixel cell and its line, is the size at first.
    static constexpr std::array<int, 7> steps{4, 6, 8, 12, 16, 24, 32};
    static constexpr int actualpitch = 16;
    // Letters and the lines between cells show from this size on; below it
    // a cell is a square of its colour, or blank without the colour view.
    static constexpr int detailpitch = 8;

    // The screen's DPI that the sizes are scaled by, 96 to maxdpi.
    static constexpr int maxdpi = 384;

    explicit gridlook(gridstate& grid) : grid_(grid) {}

    int Pitch() const { return grid_.Pitch(); }
    bool Detailed() const { return Pitch() >= StepPitch(detailpitch); }
    // The width of the lines between cells where lines show: one designed
    // pixel, scaled to whole device pixels; 0 where they do not.
    int LineWidth() const { return Detailed() ? scaled(1) : 0; }
    // The side of the square that a cell fills: without its line where
    // lines show, the whole pitch where they do not.
    int CellSize() const { return Pitch() - LineWidth(); }

    // A cell size of the steps (designed pixels) in device pixels.
    int StepPitch(int pitch) const { return scaled(pitch); }
    bool CanZoomIn() const { return Pitch() < StepPitch(steps.back()); }
    bool CanZoomOut() const { return Pitch() > StepPitch(steps.front()); }
    bool AtActualSize() const { return Pitch() == StepPitch(actualpitch); }

    // The DPI (96 at first; others are kept within 96 to maxdpi): a new one
    // keeps the step, as near as the steps go, and the current cell in view.
    int Dpi() const { return dpi_; }
    void Dpi(int dpi);

    // One step larger or smaller (nothing at the end of the steps), or back
    // to 16.
    void zoomin();
    void zoomout();
    void actualsize();
    // The wheel with Ctrl: a step larger for each notch (120) away from the
    // user, smaller towards; the rest of a notch waits for the next turn.
    void zoomwheel(int delta);

    // The colour view: each cell's background in its colour and its letter
    // in black or white. Off at first.
    bool Colours() const { return colours_; }
    void Colours(bool on) { colours_ = on; }
    // The letter's colour on a cell of colour 0xRRGGBB: black (0) or white
    // (0xFFFFFF), whichever has the higher contrast with it (as the ratio of
    // the colours' relative luminances, each plus 0.05).
    static std::uint32_t ink(std::uint32_t colour);

private:
    void zoom(int pitch);
    int scaled(int pixels) const { return (pixels * dpi_ + 48) / 96; }

    gridstate& grid_;
    int dpi_ = 96;
    bool colours_ = false;
    int wheel_ = 0;  // wheel delta not yet turned into steps
};
