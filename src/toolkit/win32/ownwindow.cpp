/*
 * Supplies what the window procedures of the back end's own classes share: registration, a font
 * kept with the window, and scroll bar arithmetic. ownfont tells its caller whether the message is
 * answered; scrolled computes a position and leaves moving to the caller.
 */
#include "ownwindow.h"

#include <set>
#include <stdexcept>

void registerownclass(const wchar_t* name, WNDPROC proc)
{
    static std::set<std::wstring> done;
    if (done.count(name))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without this style Windows sends no WM_LBUTTONDBLCLK, which the check list takes as a second
    // press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc))
        throw std::runtime_error("The window class could not be registered");
    // Entered only after success, so a later call tries again after a failure.
    done.insert(name);
}

bool ownfont(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& answer)
{
    switch (msg) {
    case WM_SETFONT:
        ::SetPropW(hwnd, L"ds1.font", HANDLE(wparam));
        if (LOWORD(lparam))
            ::InvalidateRect(hwnd, nullptr, FALSE);
        answer = 0;
        return true;
    case WM_GETFONT:
        answer = LRESULT(::GetPropW(hwnd, L"ds1.font"));
        return true;
    case WM_DESTROY:
        ::RemovePropW(hwnd, L"ds1.font");
        return false;
    default:
        return false;
    }
}

int scrolled(HWND hwnd, int bar, int code, int current, int page, int last)
{
    switch (code) {
    case SB_LINEUP:
        return current - 1;
    case SB_LINEDOWN:
        return current + 1;
    case SB_PAGEUP:
        return current - page;
    case SB_PAGEDOWN:
        return current + page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message itself carries just 16 bits of the thumb's position; nTrackPos has all 32.
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(hwnd, bar, &si);
        return si.nTrackPos;
    }
    default:
        return current;
    }
}
