// A block turned over or round: the block brush's X, Y, Z and Shift+Z, and
// Edit's Flip horizontally, Flip vertically, Rotate clockwise and Rotate
// anticlockwise of the cells selected (turnstep.h).
#pragma once

#include "edits/cellblock.h"
#include "paint/linecells.h"

enum class blockturn {
    leftright,     // flipped across its middle column: the left column becomes the right
    topbottom,     // flipped across its middle row: the top row becomes the bottom
    clockwise,     // a quarter turn to the right: the top row becomes the right column
    anticlockwise  // a quarter turn to the left: the top row becomes the left column
};

// Where cell (x, y) of a block of width x height cells lands when the block
// is turned so: (width - 1 - x, y), (x, height - 1 - y), (height - 1 - y, x)
// and (y, width - 1 - x).
cellxy turnedplace(int width, int height, blockturn turn, cellxy cell);

// Whether the turn swaps a block's width and height (a quarter turn).
constexpr bool turnsside(blockturn turn)
{
    return turn == blockturn::clockwise || turn == blockturn::anticlockwise;
}

// The block turned, its holes with its cells: of height x width cells for a
// quarter turn.
cellblock turnedblock(const cellblock& block, blockturn turn);
