/*
 * Ties each control object to a child window of its form and manages that window's place, font,
 * tab order, visibility and focus. attach comes first: it makes the window and stores the
 * control's impl as a window property, through which controlof leads back from a window to its
 * control. SetBounds records the bounds together with the client size of that moment, and
 * placecontrols works out new positions from this record. rescalecontrols goes through the same
 * child windows to renew fonts for another DPI.
 */
#include <algorithm>
#include <vector>

#include "tapplication.h"
#include "utf16.h"
#include "win32controls.h"

namespace {

constexpr const wchar_t* controlprop = L"ds1.control";
// Holds the order plus one, because GetPropW gives null for a window without the property: order 0
// is kept as 1.
constexpr const wchar_t* taborderprop = L"ds1.taborder";
constexpr const wchar_t* ownfontprop = L"ds1.ownfont";

}  // namespace

std::wstring wide(const std::string& utf8)
{
    return towide(utf8);
}

std::string utf8of(const std::wstring& utf16)
{
    return narrow(utf16);
}

std::string windowtext(HWND hwnd)
{
    // One unit more for the terminating zero that GetWindowTextW writes; the resize to the count
    // it returns drops it again.
    std::wstring text(std::size_t(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(::GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return utf8of(text);
}

HFONT makefont(const TFont& f, int dpi)
{
    // The pitch and family let the font mapper find a stand-in where the
    // designed face is missing.
    const bool mono = f.Name == "Courier New";
    LOGFONTW lf{};
    lf.lfHeight = -scaled(f.Height, dpi);  // the character height, without leading
    lf.lfWeight = f.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = f.Charset == TFontCharset::EastEurope ? EASTEUROPE_CHARSET : ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = mono ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS;
    const std::wstring name = wide(f.Name);
    // At most 31 units are copied, so the last one stays zero from the initialisation and ends the
    // name.
    name.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&lf);
}

void guarded(const std::function<void()>& f)
{
    try {
        Application.Handle(f);
    } catch (...) {
        // ShowException itself failed (no memory left for the box): the
        // error goes no further than the window procedure.
    }
}

// Makes the window with no size, to be placed by SetBounds. param arrives in WM_NCCREATE as
// lpCreateParams, where ownproc picks up its part. The property is set after creation, so
// controlof gives null for messages sent during it.
HWND attach(TForm& parent, std::unique_ptr<TControl::impl>& impl, const wchar_t* windowclass, DWORD style,
            DWORD exstyle, void* param)
{
    impl = std::make_unique<TControl::impl>();
    HWND form = parent.Impl().hwnd;
    static int nextid = 100;
    HWND h = ::CreateWindowExW(exstyle, windowclass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                               form, reinterpret_cast<HMENU>(INT_PTR(nextid++)), ::GetModuleHandleW(nullptr), param);
    if (!h)
        throw std::runtime_error("The window could not be created");
    impl->hwnd = h;
    ::SetPropW(h, controlprop, impl.get());
    // This does not mark the font as the control's own, so applyformfont can still replace it.
    if (HFONT font = parent.Impl().font)
        ::SendMessageW(h, WM_SETFONT, WPARAM(font), FALSE);
    return h;
}

TControl::impl* controlof(HWND hwnd)
{
    return hwnd ? static_cast<TControl::impl*>(::GetPropW(hwnd, controlprop)) : nullptr;
}

TControl::TControl() = default;

TControl::~TControl()
{
    // A control that was never attached has nothing to release.
    if (!impl_)
        return;
    // Windows destroys child windows along with their parent, so the window may be gone before
    // this object. Clearing GWLP_USERDATA makes ownproc pass the remaining messages to
    // DefWindowProcW instead of the part.
    if (::IsWindow(impl_->hwnd)) {
        // nothing reaches this control while its window goes
        forgetname(impl_->hwnd);
        ::RemovePropW(impl_->hwnd, controlprop);
        ::RemovePropW(impl_->hwnd, taborderprop);
        ::RemovePropW(impl_->hwnd, ownfontprop);
        ::SetWindowLongPtrW(impl_->hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(impl_->hwnd);
    }
    // The font goes after the window that was using it.
    if (impl_->font)
        ::DeleteObject(impl_->font);
}

void TControl::Name(const std::string& name)
{
    impl_->name = name;
}

namespace {

// A control's place in the client area that the controls are placed in,
// which begins at area's top-left corner.
void place(const TControl::impl& c, const RECT& area, int dpi)
{
    const rectangle r = anchored(c.place, area.right - area.left, area.bottom - area.top, dpi);
    ::SetWindowPos(c.hwnd, nullptr, area.left + r.left, area.top + r.top, r.width, r.height,
                   SWP_NOZORDER | SWP_NOACTIVATE | (c.autosize ? SWP_NOSIZE : 0));
}

}  // namespace

int dpiof(HWND control)
{
    const TForm::impl* form = formimpl(::GetParent(control));
    // 96 DPI is Windows' unscaled size, taken when the parent is no form.
    return form ? form->dpi : 96;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    HWND form = ::GetParent(impl_->hwnd);
    const int dpi = dpiof(impl_->hwnd);
    const RECT client = clientarea(form);
    const int w = client.right - client.left, h = client.bottom - client.top;
    // The client size is kept unscaled beside the bounds, as the reference anchored needs when the
    // form's size or DPI has changed. The anchors already set are carried over, so Anchors may be
    // called before or after SetBounds.
    impl_->place = {left, top, width, height, unscaled(w, dpi), unscaled(h, dpi), impl_->place.anchors};
    // placecontrols passes over controls that never had bounds set.
    impl_->placed = true;
    const rectangle r = anchored(impl_->place, w, h, dpi);
    ::MoveWindow(impl_->hwnd, client.left + r.left, client.top + r.top, r.width, r.height, TRUE);
}

void TControl::Anchors(const TAnchors& anchors)
{
    // Nothing moves yet; the anchors count from the next placement on.
    impl_->place.anchors = anchors;
}

void placecontrols(HWND form)
{
    const TForm::impl* f = formimpl(form);
    const RECT client = clientarea(form);
    for (HWND c = ::GetWindow(form, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (const TControl::impl* control = controlof(c); control && control->placed)
            place(*control, client, f ? f->dpi : 96);
}

// Gives the form and its controls fonts for the new DPI. It moves no control; placecontrols does
// that.
void rescalecontrols(HWND form, int dpi)
{
    TForm::impl* f = formimpl(form);
    if (!f)
        return;
    f->dpi = dpi;
    // The form's old font is deleted only after the loop, since controls without their own font
    // use it until they are sent the new one.
    HFONT oldfont = f->font;
    if (oldfont)
        f->font = makefont(f->fontspec, dpi);
    for (HWND c = ::GetWindow(form, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        TControl::impl* control = controlof(c);
        if (!control)
            continue;
        if (control->font) {
            HFONT old = control->font;
            control->font = makefont(control->fontspec, dpi);
            ::SendMessageW(c, WM_SETFONT, WPARAM(control->font), TRUE);
            ::DeleteObject(old);
        } else if (f->font) {
            ::SendMessageW(c, WM_SETFONT, WPARAM(f->font), TRUE);
        }
        // The hook and the label's fitting follow WM_SETFONT, so both find the new font in place.
        if (control->rescale)
            control->rescale(dpi);
        if (control->autosize)
            fitlabel(c);
    }
    if (oldfont)
        ::DeleteObject(oldfont);
}

void TControl::Font(const TFont& font)
{
    // Kept until the window has been given its successor, as a window must not be left with a
    // deleted font.
    HFONT old = impl_->font;
    impl_->fontspec = font;
    impl_->font = makefont(font, dpiof(impl_->hwnd));
    ::SetPropW(impl_->hwnd, ownfontprop, HANDLE(1));
    ::SendMessageW(impl_->hwnd, WM_SETFONT, WPARAM(impl_->font), TRUE);
    if (old)
        ::DeleteObject(old);
}

void TControl::TabOrder(int order)
{
    HWND h = impl_->hwnd;
    ::SetPropW(h, taborderprop, HANDLE(INT_PTR(order) + 1));
    ::SetWindowLongPtrW(h, GWL_STYLE, ::GetWindowLongPtrW(h, GWL_STYLE) | WS_TABSTOP);
    // The dialog manager tabs through the controls in their z-order: the
    // form's controls that have a tab order go first, in that order.
    std::vector<std::pair<INT_PTR, HWND>> chain;
    for (HWND c = ::GetWindow(::GetParent(h), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (INT_PTR o = INT_PTR(::GetPropW(c, taborderprop)))
            chain.emplace_back(o, c);
    // Equal orders keep their present z-order. Orders 2, 0 and 1 are stored as 3, 1 and 2 and
    // sorted to 1, 2, 3.
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    HWND after = HWND_TOP;
    for (const auto& [o, c] : chain) {
        ::SetWindowPos(c, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        // Each window goes directly behind the one before it, which leaves controls without a tab
        // order after the whole chain. The chain is rebuilt on each call, so orders may be given
        // in any sequence.
        after = c;
    }
}

// For the form: the controls without a font of their own take its font.
void applyformfont(HWND form, HFONT font)
{
    for (HWND c = ::GetWindow(form, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (!::GetPropW(c, ownfontprop))
            ::SendMessageW(c, WM_SETFONT, WPARAM(font), TRUE);
}

// The grid answers with its name itself (gridaccess.cpp); Windows' own
// controls are given theirs (accessiblename.cpp).
void TControl::AccessibleName(const std::string& name)
{
    impl_->accessiblename = name;
    tellname(impl_->hwnd);
}

bool TControl::Visible() const
{
    // Reads the control's own style bit; IsWindowVisible would also say no while the form is
    // hidden.
    return impl_->hwnd && (::GetWindowLongPtrW(impl_->hwnd, GWL_STYLE) & WS_VISIBLE);
}

void TControl::Visible(bool on)
{
    HWND h = impl_->hwnd;
    if (!h || on == Visible())
        return;
    // a docked control widens the window by itself; the client area stays
    TForm::impl* f = formimpl(::GetParent(h));
    if (impl_->docked && f) {
        // The client size is measured before the control is shown or hidden, so that ClientSize
        // can ask for the same size afterwards.
        const int dpi = f->dpi;
        RECT client = clientarea(::GetParent(h));
        const int width = unscaled(client.right - client.left, dpi), height = unscaled(client.bottom - client.top, dpi);
        // A hidden window would otherwise keep the keyboard focus, so the form takes it first.
        if (!on && ::GetFocus() == h)
            ::SetFocus(::GetParent(h));
        ::ShowWindow(h, on ? SW_SHOWNA : SW_HIDE);
        // (the form's ClientSize, through its window)
        TForm* form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(::GetParent(h), GWLP_USERDATA));
        if (form)
            form->ClientSize(width, height);
        relayout(::GetParent(h));
        return;
    }
    ::ShowWindow(h, on ? SW_SHOWNA : SW_HIDE);
}

void TControl::SetFocus()
{
    if (impl_->hwnd)
        ::SetFocus(impl_->hwnd);
}

bool TControl::Focused() const
{
    // Focus in a child window of the control, such as a combo box's edit field, does not count.
    return impl_->hwnd && ::GetFocus() == impl_->hwnd;
}
