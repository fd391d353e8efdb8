/*
 * Lays out a stack of cell grids and paints them as three-byte pixels in one block. The
 * constructor fixes the sizes, allocates the block and colours the gaps; paint then fills one
 * map's rows, asking its callback once for each cell. releaseblock hands the block to the caller,
 * so painting has to come before it.
 */
#include "mappicture.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "io/nativememory.h"

namespace {
void put(std::uint8_t* at, rgb c)
{
    at[0] = c.r;
    at[1] = c.g;
    at[2] = c.b;
}

void fill(std::uint8_t* at, int pixels, rgb c)
{
    for (int i = 0; i < pixels; ++i)
        put(at + std::ptrdiff_t(3) * i, c);
}
}  // namespace

mappicture::mappicture(int maps, int columns, int rows, int cell)
    : columns_(columns), rows_(rows), cell_(cell), line_(cell >= 4 ? 1 : 0)
{
    // Lines lie only between cells: 3 rows of 4 pixels give 3 * 4 + 2 = 14.
    mapheight_ = rows * cell + (rows - 1) * line_;
    width_ = columns * cell + (columns - 1) * line_;
    // Held in long long so that the size is tested before height_ narrows it to int.
    const long long height = (long long)maps * mapheight_ + (long long)(maps - 1) * gap;
    // the encoder counts the picture's bytes, a filter byte a row, in an int
    if ((3 * (long long)width_ + 1) * height > 2000000000)
        throw picturetoolarge("a picture of " + std::to_string(width_) + " x " + std::to_string(height) +
                              " pixels is more than 2 GB");
    height_ = int(height);
    // a large block, its pixels filled once: the maps by paint, the gaps here
    const std::size_t stride = 3 * std::size_t(width_);
    const std::size_t room = std::size_t(height_) + stride;
    blocksize_ = room + stride * std::size_t(height_);
    block_.reset(static_cast<std::uint8_t*>(blockalloc(blocksize_)));
    pixels_ = block_.get() + room;
    // Gap k ends where map k begins: with mapheight_ 14, gap 1 is rows 14 to 21 and map 1 starts
    // at 22.
    for (int k = 1; k < maps; ++k)
        for (int y = 0; y < gap; ++y)
            fill(pixels_ + (std::size_t(k) * std::size_t(mapheight_ + gap) - gap + y) * stride, width_, background);
}

std::uint8_t* mappicture::releaseblock()
{
    pixels_ = nullptr;
    blocksize_ = 0;
    return block_.release();
}

void mappicture::blockdeleter::operator()(std::uint8_t* p) const
{
    blockfree(p);
}

void mappicture::paint(int index, const std::function<cellpaint(int x, int y)>& cells)
{
    const std::size_t stride = 3 * std::size_t(width_);
    std::uint8_t* top = pixels_ + std::size_t(index) * std::size_t(mapheight_ + gap) * stride;
    const int step = cell_ + line_;
    // Keeps the row's answers, so the outline pass needs no second call to cells.
    std::vector<cellpaint> band(std::size_t(columns_), cellpaint{});
    for (int y = 0; y < rows_; ++y) {
        std::uint8_t* first = top + std::size_t(y) * std::size_t(step) * stride;
        // one pixel row of the band of cells, copied down the band
        for (int x = 0; x < columns_; ++x) {
            band[std::size_t(x)] = cells(x, y);
            fill(first + 3 * std::size_t(x * step), cell_, band[std::size_t(x)].colour);
            if (line_ && x + 1 < columns_)
                put(first + 3 * std::size_t(x * step + cell_), gridline);
        }
        // Comes before the outlines, whose white top edge would otherwise be copied down over the
        // whole square.
        for (int k = 1; k < cell_; ++k)
            std::memcpy(first + std::size_t(k) * stride, first, stride);
        // At 2 pixels a cell the outline would cover the square and hide its colour.
        if (cell_ >= 3)
            for (int x = 0; x < columns_; ++x) {
                if (!band[std::size_t(x)].outlined)
                    continue;
                std::uint8_t* corner = first + 3 * std::size_t(x * step);
                fill(corner, cell_, outline);
                fill(corner + std::size_t(cell_ - 1) * stride, cell_, outline);
                for (int k = 1; k < cell_ - 1; ++k) {
                    put(corner + std::size_t(k) * stride, outline);
                    put(corner + std::size_t(k) * stride + 3 * std::size_t(cell_ - 1), outline);
                }
            }
        // No line follows the last row: the gap starts there or, after the last map, the block
        // ends.
        if (line_ && y + 1 < rows_)
            fill(first + std::size_t(cell_) * stride, width_, gridline);
    }
}
