// The colours of ds1tool's pictures: one fixed table of 256 colours for a
// cell's first property byte, and the few colours around the cells.
#pragma once

#include <array>
#include <cstdint>

struct rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const rgb&, const rgb&) = default;
};

namespace palettedetail {
// Hue (0 to 1535, six sectors of 256), saturation and value (0 to 255).
constexpr rgb hsv(int h, int s, int v)
{
    const int f = h % 256;
    const int p = v * (255 - s) / 255;
    const int q = v * (255 * 255 - s * f) / (255 * 255);
    const int t = v * (255 * 255 - s * (255 - f)) / (255 * 255);
    auto c = [](int r, int g, int b) { return rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}; };
    switch (h / 256) {
    // clang-format off
    case 0: return c(v, t, p);
    case 1: return c(q, v, p);
    case 2: return c(p, v, t);
    case 3: return c(p, q, v);
    case 4: return c(t, p, v);
    default: return c(v, p, q);
        // clang-format on
    }
}

// 0 is black. From 1 on, each value turns the hue by the golden angle
// (587 of 1536, 137.5 degrees) from the one before, so neighbouring values
// never share a hue, and steps through three pairs of saturation and
// brightness, so they differ in lightness too. No colour is paler than
// 40 % saturation: white stays free for marks.
constexpr std::array<rgb, 256> makepalette()
{
    std::array<rgb, 256> table{};
    constexpr int saturation[3] = {230, 150, 255};
    constexpr int value[3] = {255, 235, 175};
    for (int v = 1; v < 256; ++v)
        table[std::size_t(v)] = hsv(v * 587 % 1536, saturation[v % 3], value[v % 3]);
    return table;
}
}  // namespace palettedetail

// The colour of a cell whose first property byte is v: palette[v].
inline constexpr std::array<rgb, 256> palette = palettedetail::makepalette();

// The one-pixel lines between cells, the gap between maps (and where a map
// has no cell), and the outline of a changed cell.
inline constexpr rgb gridline{64, 64, 64};
inline constexpr rgb background{208, 208, 208};
inline constexpr rgb outline{255, 255, 255};

// An unchanged cell in a picture of changes: its colour, darker and greyer.
constexpr rgb dimmed(rgb c)
{
    auto dim = [](int x) { return std::uint8_t(x / 4 + 40); };
    return {dim(c.r), dim(c.g), dim(c.b)};
}

// A cell of another map seen beneath the one shown: its colour at a third
// of its strength over white, faint beside the cells of the map shown.
constexpr rgb faint(rgb c)
{
    auto third = [](int x) { return std::uint8_t((x + 2 * 255 + 1) / 3); };
    return {third(c.r), third(c.g), third(c.b)};
}

// Whether a cell shows the map beneath: where its own first property byte
// is 0 and the cell beneath it has a first byte other than 0, whose faint
// colour it then shows.
constexpr bool showsbeneath(std::uint8_t shown, std::uint8_t beneath)
{
    return shown == 0 && beneath != 0;
}
