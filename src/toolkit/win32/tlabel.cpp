/*
 * Wraps a static control whose window is resized to its text each time the caption is set.
 */
#include "tlabel.h"

#include "win32controls.h"

TLabel::TLabel(TForm& parent)
{
    attach(parent, impl_, L"STATIC", SS_LEFT | SS_NOPREFIX);
    impl_->autosize = true;
}

std::string TLabel::Caption() const
{
    return windowtext(impl_->hwnd);
}

void TLabel::Caption(const std::string& caption)
{
    ::SetWindowTextW(impl_->hwnd, wide(caption).c_str());
    fitlabel(impl_->hwnd);
    if (!impl_->accessiblename.empty())
        tellname(impl_->hwnd);  // its number in its name
}

void fitlabel(HWND h)
{
    // the text's size in the label's font; left and top stay
    std::wstring text(std::size_t(::GetWindowTextLengthW(h)) + 1, L'\0');
    // Cut to the characters copied, so the terminating null isn't measured.
    text.resize(std::size_t(::GetWindowTextW(h, text.data(), int(text.size()))));
    HDC dc = ::GetDC(h);
    // A fresh DC holds the system font, which would give the wrong size.
    HGDIOBJ old = ::SelectObject(dc, HFONT(::SendMessageW(h, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm;
    ::GetTextMetricsW(dc, &tm);
    // Only the width is used: an empty caption becomes zero wide but stays one line high.
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(h, dc);
    ::SetWindowPos(h, nullptr, 0, 0, size.cx, tm.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
