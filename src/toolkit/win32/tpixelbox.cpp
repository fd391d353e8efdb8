// The pixel box on Win32: a window class of its own that stretches the
// picture's pixels to squares of the scale (StretchDIBits), frames them, and
// feeds the box its left button.
#include "tpixelbox.h"

#include <windowsx.h>

#include <algorithm>

#include "ownwindow.h"

namespace {

// Posted to the box's window: the pixels changed are to be repainted.
constexpr UINT pixelsmessage = WM_APP + 3;

struct boxwindow {
    TPixelBox& box;
    HWND hwnd = nullptr;
    // True while a pixelsmessage is waiting in the queue, so that many changes share one repaint.
    bool pixelsdue = false;

    explicit boxwindow(TPixelBox& b) : box(b) {}
};

// The dirty part limits just the rows that are stretched; they are drawn at full width, and the
// frame is drawn whole.
void paint(boxwindow& w, HDC dc, const RECT& dirty)
{
    const TPixelBox& b = w.box;
    RECT all;
    ::GetClientRect(w.hwnd, &all);
    const int width = b.PictureWidth(), height = b.PictureHeight(), scale = b.Scale();
    // the window's colour beside the picture
    const RECT right{width * scale, 0, all.right, all.bottom}, below{0, height * scale, width * scale, all.bottom};
    ::FillRect(dc, &right, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FillRect(dc, &below, ::GetSysColorBrush(COLOR_BTNFACE));
    // An empty picture must leave here: with height 0 the clamp below would have an upper bound of
    // -1 under its lower bound of 0, which is undefined.
    if (width == 0 || height == 0)
        return;
    // the picture's rows that the dirty part touches, the rows top down
    const int top = std::clamp(int(dirty.top) / scale, 0, height - 1);
    // Rounded up, past the last row touched: at scale 4, a dirty part from 5 to 9 gives top 1 and
    // bottom 3, so rows 1 and 2. At least one row is left.
    const int bottom = std::clamp((int(dirty.bottom) + scale - 1) / scale, top + 1, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height means rows from the top down. The header describes only the rows drawn, so
    // the source starts at 0 and the pixel pointer is moved to row top instead.
    info.bmiHeader.biHeight = -(bottom - top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, 0, top * scale, width * scale, (bottom - top) * scale, 0, 0, width, bottom - top,
                    b.Pixels() + std::size_t(top) * std::size_t(width), &info, DIB_RGB_COLORS, SRCCOPY);
    const TPixelBox::rect f = b.FrameRect();
    if (f.width <= 0 || f.height <= 0)
        return;
    // Two nested frames one pixel wide, black outside and white inside, so that it shows on dark
    // and light pixels alike.
    RECT frame{f.left * scale, f.top * scale, (f.left + f.width) * scale, (f.top + f.height) * scale};
    ::FrameRect(dc, &frame, HBRUSH(::GetStockObject(BLACK_BRUSH)));
    ::InflateRect(&frame, -1, -1);
    ::FrameRect(dc, &frame, HBRUSH(::GetStockObject(WHITE_BRUSH)));
}

LRESULT boxmessage(boxwindow& w, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HWND hwnd = w.hwnd;
    switch (msg) {
    case WM_SIZE:
        w.box.resize(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        paint(w, dc, ps.rcPaint);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT all;
        ::GetClientRect(hwnd, &all);
        paint(w, HDC(wparam), all);
        return 0;
    }
    // Reported as erased, since paint() fills the area beside the picture itself and erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetCapture(hwnd);
        // With the mouse captured, positions outside the window arrive too and can be negative,
        // hence the signed macros.
        guarded([&] { w.box.press(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); });
        return 0;
    case WM_MOUSEMOVE:
        guarded([&] { w.box.move(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); });
        return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        // ReleaseCapture() has already sent WM_CAPTURECHANGED, so release() runs twice for one
        // press and has to bear that.
        w.box.release();
        return 0;
    case WM_CAPTURECHANGED:
        w.box.release();
        return 0;
    case pixelsmessage: {
        // Cleared before the dirty pixels are taken, so that a later change posts a new message.
        w.pixelsdue = false;
        TPixelBox::rect r;
        if (w.box.TakeDirtyPixels(r)) {
            const int scale = w.box.Scale();
            // Picture pixels to client pixels: left 3 and width 2 at scale 8 become 24 to 40.
            const RECT dirty{r.left * scale, r.top * scale, (r.left + r.width) * scale, (r.top + r.height) * scale};
            ::InvalidateRect(hwnd, &dirty, FALSE);
        }
        return 0;
    }
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

void TPixelBox::create(TForm& parent)
{
    attachown(parent, impl_, pixelboxclass, ownproc<boxwindow, boxmessage>, 0, 0, new boxwindow{*this});
}

void TPixelBox::invalidate()
{
    if (impl_ && impl_->hwnd)
        ::InvalidateRect(impl_->hwnd, nullptr, FALSE);
}

void TPixelBox::invalidatepixels()
{
    if (!impl_ || !impl_->window)
        return;
    auto& w = *static_cast<boxwindow*>(impl_->window.get());
    // The flag is set only when the post succeeded; otherwise one failed post would hold back all
    // later repaints.
    if (!w.pixelsdue && ::PostMessageW(w.hwnd, pixelsmessage, 0, 0))
        w.pixelsdue = true;
}
