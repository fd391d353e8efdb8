// A window class of the back end's own (the grid's, the check list's, the
// pixel box's): a child window whose part, a W with a member hwnd, lives as
// long as its control; each message goes to message(W&, msg, wparam,
// lparam), an error in it shown in the error box rather than left to the
// message loop.
#pragma once

#include <memory>
#include <string>

#include "win32controls.h"

// Registers the window class once.
void registerownclass(const wchar_t* name, WNDPROC proc);

// The part of a window of the class, or null for another window.
template <class W>
W* ownwindowof(HWND hwnd, const wchar_t* name)
{
    wchar_t cls[32] = {};
    ::GetClassNameW(hwnd, cls, 32);
    return std::wstring(cls) == name ? reinterpret_cast<W*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

template <class W, LRESULT (*message)(W&, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ownproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* w = static_cast<W*>(create->lpCreateParams);
        w->hwnd = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(w));
    }
    // (TControl's destructor clears GWLP_USERDATA before the window goes)
    auto* w = reinterpret_cast<W*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!w)
        return ::DefWindowProcW(hwnd, msg, wparam, lparam);
    try {
        return message(*w, msg, wparam, lparam);
    } catch (...) {
        // a failed paint is not asked for again while the box is up
        if (msg == WM_PAINT)
            ::ValidateRect(hwnd, nullptr);
        guarded([] { throw; });
        return 0;
    }
}

// The control's window, of the class name with the procedure proc, made on
// the form with w as its part, which impl keeps from then on (w goes when
// the window can't be made).
template <class W>
HWND attachown(TForm& parent, std::unique_ptr<TControl::impl>& impl, const wchar_t* name, WNDPROC proc, DWORD style,
               DWORD exstyle, W* w)
{
    registerownclass(name, proc);
    HWND h;
    try {
        h = attach(parent, impl, name, style, exstyle, w);
    } catch (...) {
        delete w;
        throw;
    }
    impl->scroll = nullptr;
    impl->command = nullptr;
    impl->window = std::shared_ptr<void>(w, [](void* p) { delete static_cast<W*>(p); });
    return h;
}

// The new first column or row for a request (code) of the window's scroll
// bar bar (SB_HORZ, SB_VERT): a line, a page (page columns or rows), the
// ends (0 and last), the thumb.
int scrolled(HWND hwnd, int bar, int code, int current, int page, int last);

// WM_SETFONT and WM_GETFONT for such a window: the font given it kept with
// it. Whether msg was one of them, and then its answer.
bool ownfont(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& answer);
