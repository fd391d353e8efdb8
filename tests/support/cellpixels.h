// Cells read back from a grid's own drawing, for the window tests of every
// toolkit: pixel(x, y) gives a pixel of the cell area as 0xRRGGBB.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

using pixelat = std::function<std::uint32_t(int x, int y)>;

// Whether every pixel of the size x size square from left, top has colour.
inline bool filled(const pixelat& pixel, int left, int top, int size, std::uint32_t colour)
{
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x)
            if (pixel(x, y) != colour)
                return false;
    return true;
}

// Whether the square shows a letter in ink on colour: every pixel between
// the two, channel by channel (a smoothed letter's edges mix them), and some
// as near the ink as a letter's stroke is.
inline bool inked(const pixelat& pixel, int left, int top, int size, std::uint32_t colour, std::uint32_t ink)
{
    bool stroke = false;
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const std::uint32_t p = pixel(x, y);
            bool nearink = true;
            for (int shift : {16, 8, 0}) {
                const int v = int(p >> shift & 0xFF), a = int(colour >> shift & 0xFF), b = int(ink >> shift & 0xFF);
                if (v < std::min(a, b) - 2 || v > std::max(a, b) + 2)
                    return false;
                nearink = nearink && std::abs(v - b) <= 48;
            }
            stroke = stroke || nearink;
        }
    return stroke;
}
