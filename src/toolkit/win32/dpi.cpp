/*
 * Finds a window's DPI and outer frame with user32 functions looked up by name at the first call
 * and kept in statics. When a function is absent or fails, the older system-wide calls answer
 * instead.
 */
#include "dpi.h"

namespace {

template <class F>
F user32function(const char* name)
{
    // Null when user32 lacks the function, which callers must test.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int windowdpi(HWND hwnd)
{
    using getdpi = UINT(WINAPI*)(HWND);
    static const getdpi dpiforwindow = user32function<getdpi>("GetDpiForWindow");
    if (dpiforwindow) {
        // A result of 0 means failure and falls through to the screen's DPI.
        if (const UINT dpi = dpiforwindow(hwnd))
            return int(dpi);
    }
    HDC dc = ::GetDC(nullptr);
    const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc)
        ::ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

void framerect(RECT& r, HWND hwnd, int dpi)
{
    const DWORD style = DWORD(::GetWindowLongPtrW(hwnd, GWL_STYLE));
    const DWORD exstyle = DWORD(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    const BOOL menu = ::GetMenu(hwnd) != nullptr;
    using adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const adjust adjustfordpi = user32function<adjust>("AdjustWindowRectExForDpi");
    if (!adjustfordpi || !adjustfordpi(&r, style, menu, exstyle, UINT(dpi)))
        ::AdjustWindowRectEx(&r, style, menu, exstyle);
}
