/*
 * Turns a block by moving each cell, with its hole mark, to the place that turnedplace gives for
 * it. Places are worked out from the old width and height, but stored by the new width, which a
 * quarter turn swaps with the height.
 */
#include "edits/blockturn.h"

cellxy turnedplace(int width, int height, blockturn turn, cellxy cell)
{
    switch (turn) {
    case blockturn::leftright:
        return {width - 1 - cell.col, cell.row};
    case blockturn::topbottom:
        return {cell.col, height - 1 - cell.row};
    case blockturn::clockwise:
        // In a block 3 wide and 2 high, the top right cell (2, 0) goes to (2 - 1 - 0, 2) = (1, 2),
        // the bottom right of the 2 x 3 result.
        return {height - 1 - cell.row, cell.col};
    case blockturn::anticlockwise:
        break;
    }
    return {cell.row, width - 1 - cell.col};
}

cellblock turnedblock(const cellblock& block, blockturn turn)
{
    cellblock out;
    out.width = turnsside(turn) ? block.height : block.width;
    out.height = turnsside(turn) ? block.width : block.height;
    out.cells.resize(block.cells.size());
    // A block without holes keeps the empty vector, which stands for none.
    if (!block.holes.empty())
        out.holes.resize(block.holes.size());
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x) {
            const cellxy to = turnedplace(block.width, block.height, turn, {x, y});
            const std::size_t from = std::size_t(y) * std::size_t(block.width) + std::size_t(x);
            const std::size_t i = std::size_t(to.row) * std::size_t(out.width) + std::size_t(to.col);
            out.cells[i] = block.cells[from];
            if (!block.holes.empty())
                out.holes[i] = block.holes[from];
        }
    return out;
}
