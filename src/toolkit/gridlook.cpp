#include "gridlook.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

static_assert(gridlook::steps.front() == gridstate::minpitch &&
                  gridlook::steps.back() * gridlook::maxdpi / 96 == gridstate::maxpitch,
              "the steps at every DPI span the grid's range of sizes");

void gridlook::zoomin()
{
    for (int step : steps)
        if (StepPitch(step) > Pitch())
            return zoom(StepPitch(step));
}

void gridlook::zoomout()
{
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (StepPitch(*step) < Pitch())
            return zoom(StepPitch(*step));
}

void gridlook::actualsize()
{
    zoom(StepPitch(actualpitch));
}

void gridlook::Dpi(int dpi)
{
    dpi = std::clamp(dpi, 96, maxdpi);
    if (dpi == dpi_)
        return;
    // the step nearest to the pitch now, at the new DPI
    int step = steps.front();
    for (int s : steps)
        if (std::abs(StepPitch(s) - Pitch()) < std::abs(StepPitch(step) - Pitch()))
            step = s;
    dpi_ = dpi;
    zoom(StepPitch(step));
}

void gridlook::zoomwheel(int delta)
{
    const long long total = (long long)wheel_ + delta;
    const long long notches = total / 120;
    wheel_ = int(total - notches * 120);
    // more notches than steps end at the first or last step
    for (long long n = std::min<long long>(notches, steps.size()); n > 0; --n)
        zoomin();
    for (long long n = std::min<long long>(-notches, steps.size()); n > 0; --n)
        zoomout();
}

void gridlook::zoom(int pitch)
{
    const int old = Pitch();
    if (pitch == old)
        return;
    const int col = grid_.Col(), row = grid_.Row();
    const gridstate::area selection = grid_.Selection();
    // the current cell's place in the cell area, in pixels
    const int x = std::clamp((col - grid_.LeftCol()) * old, 0, grid_.Width());
    const int y = std::clamp((row - grid_.TopRow()) * old, 0, grid_.Height());
    grid_.Pitch(pitch);
    grid_.scroll(col - x / pitch, row - y / pitch);
    // select brings the current cell into view and leaves it alone
    // selected; the selection around it comes back as it was
    grid_.select(col, row);
    grid_.selectarea(selection);
}

std::uint32_t gridlook::ink(std::uint32_t colour)
{
    // a channel's light, its sRGB value decoded
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (std::size_t v = 0; v < t.size(); ++v) {
            const double c = double(v) / 255;
            t[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    const double luminance =
        0.2126 * linear[(colour >> 16) & 0xFF] + 0.7152 * linear[(colour >> 8) & 0xFF] + 0.0722 * linear[colour & 0xFF];
    const double black = (luminance + 0.05) / 0.05, white = 1.05 / (luminance + 0.05);
    return black >= white ? 0x000000 : 0xFFFFFF;
}
