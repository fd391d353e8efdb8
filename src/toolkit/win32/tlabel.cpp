#include "tlabel.h"

#include "win32controls.h"

TLabel::TLabel(TForm& parent)
{
    attach(parent, impl_, L"STATIC", SS_LEFT | SS_NOPREFIX);
}

std::string TLabel::Caption() const
{
    return windowtext(impl_->hwnd);
}

void TLabel::Caption(const std::string& caption)
{
    HWND h = impl_->hwnd;
    const std::wstring text = wide(caption);
    ::SetWindowTextW(h, text.c_str());
    // the text's size in the label's font; left and top stay
    HDC dc = ::GetDC(h);
    HGDIOBJ old = ::SelectObject(dc, HFONT(::SendMessageW(h, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm;
    ::GetTextMetricsW(dc, &tm);
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(h, dc);
    ::SetWindowPos(h, nullptr, 0, 0, size.cx, tm.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
