// A picture of maps, one under another: each cell a square of one colour,
// with a one-pixel line between cells from 4 pixels a cell on, and a gap of
// background between maps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "palette.h"

// How one cell is painted: its colour, and whether a white outline marks it
// (on its own square's edge, so from 3 pixels a cell on).
struct cellpaint {
    rgb colour;
    bool outlined = false;
};

// A picture asked for that would be too large to write; the message says
// how large, and each program adds what to ask for instead in its own
// words.
struct picturetoolarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class mappicture {
public:
    static constexpr int gap = 8;  // pixels between two maps

    // Room for maps grids of columns x rows cells of cell pixels, with the
    // gaps between them painted; each map is to be painted once.
    // picturetoolarge when such a picture would be too large to write (more
    // than 2 GB of pixels).
    mappicture(int maps, int columns, int rows, int cell);

    // Paints the map at place index (from 0, top to bottom) with how each of
    // its cells looks.
    void paint(int index, const std::function<cellpaint(int x, int y)>& cells);

    int width() const { return width_; }
    int height() const { return height_; }
    // Three bytes a pixel (red, green, blue), row after row from the top.
    const std::uint8_t* pixels() const { return pixels_; }

    // The pixels lie at the end of one large block, after room for a byte
    // a row and one row more: a copy of the picture with a byte before each
    // row fits in the same block, and written front to back, row after row,
    // each row of the copy lands only on rows before the one it copies and
    // the one before that, so a picture is encoded in the memory it was
    // painted in. releaseblock gives the block up (from blockalloc,
    // blocksize() bytes, to be freed by blockfree); the picture is empty
    // after.
    std::size_t blocksize() const { return blocksize_; }
    std::uint8_t* releaseblock();

private:
    int columns_, rows_, cell_, line_;  // line_: 1 with lines between cells, else 0
    int mapheight_, width_, height_;
    struct blockdeleter {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], blockdeleter> block_;
    std::size_t blocksize_ = 0;
    std::uint8_t* pixels_ = nullptr;  // inside block_
};
