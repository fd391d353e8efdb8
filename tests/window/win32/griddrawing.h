// What a Win32 grid draws of its client area, drawn into a bitmap of the
// test's by PrintWindow, and colours as the tests compare them (0xRRGGBB).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "cellpixels.h"
#include "pixelbitmap.h"
#include "tstringgrid.h"
#include "win32controls.h"

inline std::uint32_t rgbof(COLORREF c)
{
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// The grid's pixels; one outside them reads 0xFF000000, no colour.
struct drawing {
    int width = 0, height = 0;
    std::vector<std::uint32_t> bits;

    std::uint32_t operator()(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height ? bits[std::size_t(y * width + x)] & 0xFFFFFF : 0xFF000000;
    }
    pixelat pixels() const
    {
        return [this](int x, int y) { return (*this)(x, y); };
    }
};

inline drawing drawn(const TStringGrid& grid)
{
    drawing d;
    RECT r;
    ::GetClientRect(hwnd(grid), &r);
    d.width = r.right;
    d.height = r.bottom;
    HDC dc = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = pixelbitmap(dc, d.width, d.height, &bits);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::PrintWindow(hwnd(grid), dc, PW_CLIENTONLY);
    ::GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    d.bits.assign(first, first + std::size_t(d.width) * std::size_t(d.height));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return d;
}
