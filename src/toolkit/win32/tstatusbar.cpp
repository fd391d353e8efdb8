/*
 * Puts a status bar window on a form and divides it into text parts, measured in the bar's own
 * font. Creating, destroying, showing and hiding the bar run inside changebars(), with the form's
 * statusbar handle set or cleared there too. The form holds a statussize callback that captures
 * this object, so the destructor clears it before anything else goes.
 */
#include "tstatusbar.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "win32controls.h"

struct TStatusBar::impl {
    TForm& form;
    HWND bar = nullptr;
};

namespace {

// The parts' right edges: each part but the first as wide as its text,
// the first taking the rest.
void setparts(HWND bar, const std::vector<std::string>& parts)
{
    if (parts.empty())
        return;
    RECT client;
    ::GetClientRect(bar, &client);
    HDC dc = ::GetDC(bar);
    // A new device context starts with the system font, so the bar's own is selected or the widths
    // would not fit its texts.
    HGDIOBJ old = ::SelectObject(dc, HFONT(::SendMessageW(bar, WM_GETFONT, 0, 0)));
    std::vector<int> widths;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::wstring text = wide(parts[i]);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        // (the part's borders and some room)
        widths.push_back(text.empty() ? 0 : size.cx + 3 * ::GetSystemMetrics(SM_CXEDGE) + size.cy);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(bar, dc);
    // Worked out from the right: in a bar 500 wide whose later parts need 80 and 60, the edges
    // come to 360, 440 and 500.
    std::vector<int> edges(parts.size());
    int right = client.right;
    for (std::size_t i = parts.size(); i-- > 1;) {
        edges[i] = right;
        right -= widths[i - 1];
    }
    edges[0] = std::max(0, right);
    // To the control, -1 means as far as the bar's right edge. A single part gets it in place of
    // edges[0].
    edges.back() = -1;
    ::SendMessageW(bar, SB_SETPARTS, WPARAM(edges.size()), LPARAM(edges.data()));
}

}  // namespace

TStatusBar::TStatusBar(TForm& form) : impl_(new impl{form, nullptr})
{
    usecommoncontrols();
    HWND parent = hwnd(form);
    impl_->bar = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CCS_BOTTOM, 0, 0,
                                   0, 0, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!impl_->bar)
        throw std::runtime_error("The window could not be created");
    if (HFONT font = form.Impl().font)
        ::SendMessageW(impl_->bar, WM_SETFONT, WPARAM(font), FALSE);
    TForm::impl& f = form.Impl();
    // The order matters: the font can alter the bar's height, WM_SIZE makes the bar place itself
    // anew in the form, and only then does setparts() read its width.
    f.statussize = [this] {
        if (TForm::impl& fi = impl_->form.Impl(); fi.font)
            ::SendMessageW(impl_->bar, WM_SETFONT, WPARAM(fi.font), FALSE);
        ::SendMessageW(impl_->bar, WM_SIZE, 0, 0);
        setparts(impl_->bar, parts_);
    };
    changebars(form, [&] { f.statusbar = impl_->bar; });
}

TStatusBar::~TStatusBar()
{
    TForm::impl& f = impl_->form.Impl();
    f.statussize = nullptr;
    // A form window destroyed earlier has taken the bar, its child, along.
    if (::IsWindow(f.hwnd) && f.statusbar == impl_->bar)
        changebars(impl_->form, [&] {
            f.statusbar = nullptr;
            forgetname(impl_->bar);
            ::DestroyWindow(impl_->bar);
        });
}

void TStatusBar::showparts()
{
    HWND bar = impl_->bar;
    // The parts come first, as SB_SETTEXTW addresses them by index.
    setparts(bar, parts_);
    for (std::size_t i = 0; i < parts_.size(); ++i)
        ::SendMessageW(bar, SB_SETTEXTW, WPARAM(i), LPARAM(wide(parts_[i]).c_str()));
    // screen readers hear the bar's text anew, as its name
    tellname(bar, Text());
}

void TStatusBar::show(bool on)
{
    changebars(impl_->form, [&] { ::ShowWindow(impl_->bar, on ? SW_SHOWNA : SW_HIDE); });
}
