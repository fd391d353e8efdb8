// A bitmap of 32-bit pixels (0x00RRGGBB) in rows from the top, which the
// program writes and reads directly at *bits: the grid's colour view, the
// tool bar's icons. Compatible with dc (the screen's when nullptr); nullptr
// when it can't be made.
#pragma once

#include <windows.h>

inline HBITMAP pixelbitmap(HDC dc, int width, int height, void** bits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}
