#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dpi.h"
#include "tapplication.h"
#include "win32controls.h"

namespace {

// Set by the first TForm and null again once that form goes; a form created after that becomes the
// main one.
HWND firstform = nullptr;

TForm* formof(HWND hwnd)
{
    return reinterpret_cast<TForm*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Whether a bar or the docked control is shown, also while the form is
// hidden (when no child is visible).
bool shown(HWND h)
{
    return h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE);
}

// Device pixels a bar takes, or 0 when it is not shown.
int heightof(HWND h)
{
    RECT r{};
    if (!shown(h) || !::GetWindowRect(h, &r))
        return 0;
    return r.bottom - r.top;
}

// The width of the column of docked controls: the widest shown, in device
// pixels.
int dockwidth(const TForm::impl& f)
{
    int width = 0;
    for (const TForm::impl::docked& d : f.docks)
        if (shown(d.hwnd))
            width = std::max(width, scaled(d.width, f.dpi));
    return width;
}

// What the window's client area holds beside the one the controls are
// placed in: the bars' heights and the docked controls' width.
SIZE barsize(HWND hwnd)
{
    const TForm::impl* f = formimpl(hwnd);
    if (!f)
        return {0, 0};
    return {dockwidth(*f), heightof(f->toolbar) + heightof(f->statusbar)};
}

// The client area at the form's DPI, with the bars, grown to the window's
// outer size.
SIZE outersize(HWND hwnd, int dpi, int width, int height)
{
    const SIZE bars = barsize(hwnd);
    RECT r{0, 0, scaled(width, dpi) + bars.cx, scaled(height, dpi) + bars.cy};
    framerect(r, hwnd, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

// The bars and the docked control in their places for the window's size.
void layoutbars(HWND hwnd)
{
    TForm::impl* f = formimpl(hwnd);
    if (!f)
        return;
    if (f->toolsize)
        f->toolsize();
    if (f->statussize)
        f->statussize();
    // the docked controls shown, top to bottom: those of a height keep it,
    // the others share the rest
    const RECT area = clientarea(hwnd);
    const int width = dockwidth(*f);
    int fixed = 0, sharing = 0;
    for (const TForm::impl::docked& d : f->docks) {
        if (!shown(d.hwnd))
            continue;
        if (d.height > 0)
            fixed += scaled(d.height, f->dpi);
        else
            ++sharing;
    }
    const int rest = std::max(0, int(area.bottom - area.top) - fixed);
    int top = area.top, shared = 0;
    for (const TForm::impl::docked& d : f->docks) {
        if (!shown(d.hwnd))
            continue;
        int height = scaled(d.height, f->dpi);
        if (d.height <= 0) {
            // the last sharer takes what the others leave
            ++shared;
            height = shared == sharing ? rest - rest / sharing * (sharing - 1) : rest / sharing;
        }
        ::SetWindowPos(d.hwnd, nullptr, area.right, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        top += height;
    }
}

// The control that has the focus kept for the form's next activation; the
// form itself when it has it. While no window has the focus, the one kept
// stays.
void keepfocus(HWND hwnd, TForm::impl& form)
{
    HWND focus = ::GetFocus();
    if (focus == hwnd)
        form.lastfocus = nullptr;
    else if (focus && ::IsChild(hwnd, focus))
        form.lastfocus = focus;
}

LRESULT CALLBACK formproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    TForm* form = formof(hwnd);
    switch (msg) {
    case WM_SIZE:
        if (form && wparam != SIZE_MINIMIZED) {
            layoutbars(hwnd);
            placecontrols(hwnd);
            guarded(form->OnResize);
        }
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        LRESULT result = 0;
        if (TControl::impl* c = controlof(header->hwndFrom); c && c->notify) {
            guarded([&] { result = c->notify(header); });
            return result;
        }
        if (form && form->Impl().barnotify) {
            guarded([&] { result = form->Impl().barnotify(header); });
            return result;
        }
        break;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
        if (TControl::impl* c = controlof(item->hwndItem); c && c->drawitem) {
            guarded([&] { c->drawitem(item); });
            return TRUE;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        if (TControl::impl* c = controlof(::GetDlgItem(hwnd, int(item->CtlID))); c && c->measure) {
            guarded([&] { c->measure(item); });
            return TRUE;
        }
        break;
    }
    case WM_ACTIVATE:
        // As a dialog does: the control that has the focus when the form
        // goes inactive (a box, a dialog or another program activated) gets
        // it back when the form is active again, not the form itself.
        if (form && LOWORD(wparam) == WA_INACTIVE) {
            keepfocus(hwnd, form->Impl());
        } else if (form && !HIWORD(wparam)) {
            HWND back = form->Impl().lastfocus;
            if (back && ::IsChild(hwnd, back) && ::IsWindowVisible(back) && ::IsWindowEnabled(back)) {
                ::SetFocus(back);
                return 0;
            }
        }
        break;
    case WM_GETMINMAXINFO:
        if (form && (form->Impl().minwidth > 0 || form->Impl().minheight > 0)) {
            const TForm::impl& f = form->Impl();
            const SIZE least = outersize(hwnd, f.dpi, f.minwidth, f.minheight);
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = {least.cx, least.cy};
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // the window moved to a screen of another DPI, or the screen's
        // changed: everything at the new DPI, in the place the system gives
        const RECT suggested = *reinterpret_cast<const RECT*>(lparam);
        guarded([hwnd, wparam] { rescalecontrols(hwnd, HIWORD(wparam)); });
        ::SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                       suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        placecontrols(hwnd);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_COMMAND:
        if (lparam && form && form->Impl().toolbar == reinterpret_cast<HWND>(lparam)) {
            // a button of the tool bar
            if (form->Impl().toolcommand) {
                const UINT id = LOWORD(wparam);
                guarded([form, id] { form->Impl().toolcommand(id); });
            }
            return 0;
        }
        if (!lparam && HIWORD(wparam) == 0) {
            // an item of the menu bar chosen
            if (form && form->Impl().menucommand) {
                const UINT id = LOWORD(wparam);
                guarded([form, id] { form->Impl().menucommand(id); });
                return 0;
            }
            break;
        }
        if (TControl::impl* c = controlof(reinterpret_cast<HWND>(lparam)); c && c->command) {
            const int code = HIWORD(wparam);
            guarded([c, code] { c->command(code); });
            return 0;
        }
        break;
    case WM_INITMENUPOPUP:
        // a menu of the menu bar opening (not the window's system menu)
        if (form && form->Impl().menuopen && !HIWORD(lparam)) {
            auto menu = reinterpret_cast<HMENU>(wparam);
            guarded([form, menu] { form->Impl().menuopen(menu); });
            return 0;
        }
        break;
    case WM_HSCROLL:
        if (TControl::impl* c = controlof(reinterpret_cast<HWND>(lparam)); c && c->scroll) {
            const int code = LOWORD(wparam);
            guarded([c, code] { c->scroll(code); });
            return 0;
        }
        break;
    case WM_DROPFILES: {
        // files dropped anywhere on the window: none of its controls takes them
        auto drop = reinterpret_cast<HDROP>(wparam);
        guarded([form, drop] {
            std::vector<std::string> files;
            const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                std::wstring name(std::size_t(::DragQueryFileW(drop, i, nullptr, 0)) + 1, L'\0');
                name.resize(::DragQueryFileW(drop, i, name.data(), UINT(name.size())));
                files.push_back(utf8of(name));
            }
            if (form && form->OnDropFiles && !files.empty())
                form->OnDropFiles(files);
        });
        ::DragFinish(drop);
        return 0;
    }
    case WM_CANCELMODE:
        // a dialog or message box is about to take the mouse: the control
        // that holds it gives it up; the focus is kept for the form's
        // return (a disabled form may lose it before it goes inactive)
        if (form)
            keepfocus(hwnd, form->Impl());
        if (HWND captured = ::GetCapture(); captured && ::IsChild(hwnd, captured))
            ::SendMessageW(captured, WM_CANCELMODE, 0, 0);
        break;
    case queuedmessage:
        runqueued();
        return 0;
    case WM_DESTROY:
        if (hwnd == firstform) {
            firstform = nullptr;
            ::PostQuitMessage(0);
        }
        break;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

void registerform()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = formproc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    // the program's icon (its resource 1), in the title bar and the task bar
    wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    if (!wc.hIcon)
        wc.hIcon = ::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Windows takes a system colour as a brush when 1 is added to its index, which keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = formclass;
    if (!::RegisterClassExW(&wc))
        throw std::runtime_error("The window class could not be registered");
    // Set only on success, so after a failure the next form tries again.
    done = true;
}

}  // namespace

static_assert(TKeyPress::Return == VK_RETURN && TKeyPress::Delete == VK_DELETE && TKeyPress::F2 == VK_F2 &&
              TKeyPress::F3 == VK_F3 && TKeyPress::F1 == VK_F1 && TKeyPress::F9 == VK_F9 &&
              TKeyPress::Space == VK_SPACE && TKeyPress::PageUp == VK_PRIOR && TKeyPress::PageDown == VK_NEXT &&
              TKeyPress::Escape == VK_ESCAPE && TKeyPress::F8 == VK_F8);

RECT clientarea(HWND form)
{
    RECT r{};
    ::GetClientRect(form, &r);
    if (const TForm::impl* f = formimpl(form)) {
        r.top += heightof(f->toolbar);
        r.bottom -= heightof(f->statusbar);
        r.right -= dockwidth(*f);
    }
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

void changebars(TForm& form, const std::function<void()>& change)
{
    const int width = form.ClientWidth(), height = form.ClientHeight();
    change();
    form.ClientSize(width, height);
    relayout(hwnd(form));
}

void relayout(HWND form)
{
    layoutbars(form);
    placecontrols(form);
}

void usecommoncontrols()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    done = true;
}

HWND mainform()
{
    return firstform;
}

HWND ownerwindow()
{
    HWND active = ::GetActiveWindow();
    return active ? active : firstform;
}

TForm::impl* formimpl(HWND hwnd)
{
    // Only windows of this class keep a TForm pointer in their user data, so the class is checked
    // before the value is cast.
    wchar_t cls[16] = {};
    if (!hwnd || !::GetClassNameW(hwnd, cls, 16) || std::wstring(cls) != formclass)
        return nullptr;
    TForm* form = formof(hwnd);
    return form ? &form->Impl() : nullptr;
}

namespace {

// The key of a key message as OnKeyDown names it; 0 for the keys it does not
// see. F10 comes as a system key.
char formkey(const MSG& msg)
{
    // with Alt held, keys come as system keys
    if (msg.message == WM_SYSKEYDOWN)
        return msg.wParam == VK_F10     ? TKeyPress::F10
               : msg.wParam == VK_PRIOR ? TKeyPress::PageUp
               : msg.wParam == VK_NEXT  ? TKeyPress::PageDown
                                        : 0;
    if (msg.message != WM_KEYDOWN)
        return 0;
    if (msg.wParam >= 'A' && msg.wParam <= 'Z')
        return char(msg.wParam);
    switch (msg.wParam) {
    case VK_OEM_PLUS:
    case VK_ADD:
        return '+';
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        return '-';
    case '0':
    case VK_NUMPAD0:
        return '0';
    case VK_APPS:
        return TKeyPress::Menu;
    case VK_RETURN:
        return TKeyPress::Return;
    case VK_DELETE:
        return TKeyPress::Delete;
    case VK_F2:
        return TKeyPress::F2;
    case VK_F3:
        return TKeyPress::F3;
    case VK_F1:
        return TKeyPress::F1;
    case VK_F9:
        return TKeyPress::F9;
    case VK_F8:
        return TKeyPress::F8;
    case VK_ESCAPE:
        return TKeyPress::Escape;
    case VK_SPACE:
        return TKeyPress::Space;
    case VK_PRIOR:
        return TKeyPress::PageUp;
    case VK_NEXT:
        return TKeyPress::PageDown;
    default:
        return 0;
    }
}

}  // namespace

bool previewkey(const MSG& msg)
{
    const char pressed = formkey(msg);
    if (!pressed || !msg.hwnd)
        return false;
    // The message is addressed to the control with the focus; its top-level window is the one that
    // may be a form.
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t cls[16] = {};
    ::GetClassNameW(root, cls, 16);
    TForm* form = std::wstring(cls) == formclass ? formof(root) : nullptr;
    if (!form || !form->OnKeyDown)
        return false;
    TKeyPress key;
    key.Key = pressed;
    // GetKeyState returns a negative value while the key is down. It gives the state as of the
    // message being handled, not of this instant.
    key.Ctrl = ::GetKeyState(VK_CONTROL) < 0;
    key.Shift = ::GetKeyState(VK_SHIFT) < 0;
    key.Alt = ::GetKeyState(VK_MENU) < 0;
    guarded([form, &key] { form->OnKeyDown(key); });
    // True makes formmessage drop the message, so neither the dialog manager nor the focused
    // control sees the key, and no WM_CHAR follows from it.
    return key.Handled;
}

TForm::TForm() : impl_(new impl)
{
    registerform();
    // formproc already runs during this call and reaches the impl through this, so impl_ is
    // created in the initializer list; its hwnd is not yet set at that time.
    impl_->hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, formclass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), this);
    if (!impl_->hwnd)
        throw std::runtime_error("The window could not be created");
    // Read from the window, since its DPI depends on the screen where it was placed.
    impl_->dpi = windowdpi(impl_->hwnd);
    if (!firstform)
        firstform = impl_->hwnd;
    // files dropped on the window come as WM_DROPFILES
    ::DragAcceptFiles(impl_->hwnd, TRUE);
}

TForm::~TForm()
{
    // closing by the user ends Application.Run, destroying the form does not
    if (impl_->hwnd == firstform)
        firstform = nullptr;
    // After the user has closed the form the window is gone and only the object is left. Otherwise
    // the user data is cleared first, so that formproc finds no form during the destruction.
    if (::IsWindow(impl_->hwnd)) {
        ::SetWindowLongPtrW(impl_->hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(impl_->hwnd);
    }
    if (impl_->font)
        ::DeleteObject(impl_->font);
}

void TForm::Name(const std::string& name)
{
    impl_->name = name;
}

void TForm::Caption(const std::string& caption)
{
    ::SetWindowTextW(impl_->hwnd, wide(caption).c_str());
}

void TForm::Font(const TFont& font)
{
    HFONT old = impl_->font;
    impl_->fontspec = font;
    // The controls are switched to the new font before the old one is deleted, as they may still
    // draw with it.
    impl_->font = makefont(font, impl_->dpi);
    applyformfont(impl_->hwnd, impl_->font);
    if (old)
        ::DeleteObject(old);
}

void TForm::Position(int left, int top)
{
    ::SetWindowPos(impl_->hwnd, nullptr, scaled(left, impl_->dpi), scaled(top, impl_->dpi), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ClientSize(int width, int height)
{
    HWND h = impl_->hwnd;
    const SIZE outer = outersize(h, impl_->dpi, width, height);
    ::SetWindowPos(h, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // a menu bar that takes more than one line at that width (or a bar
    // whose height follows the width): the window grows by the difference
    const RECT client = clientarea(h);
    if (const int want = scaled(height, impl_->dpi); client.bottom - client.top != want)
        ::SetWindowPos(h, nullptr, 0, 0, outer.cx, outer.cy + want - (client.bottom - client.top),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ClientWidth() const
{
    const RECT r = clientarea(impl_->hwnd);
    return unscaled(r.right - r.left, impl_->dpi);
}

int TForm::ClientHeight() const
{
    const RECT r = clientarea(impl_->hwnd);
    return unscaled(r.bottom - r.top, impl_->dpi);
}

void TForm::DockRight(TControl& control, int width, int height)
{
    changebars(*this, [&] {
        impl_->docks.push_back({control.Impl().hwnd, width, height});
        control.Impl().placed = false;
        control.Impl().docked = true;
    });
}

void TForm::MinClientSize(int width, int height)
{
    // Nothing is resized here: the limit is read when Windows next sends WM_GETMINMAXINFO, and 0
    // in both means no limit.
    impl_->minwidth = width;
    impl_->minheight = height;
}

// The message is sent, not posted, and formproc leaves it to DefWindowProcW, which destroys the
// window; it is gone when this returns.
void TForm::Close()
{
    ::SendMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
}

// UpdateWindow paints at once instead of waiting for the message loop. OnResize is called here as
// well because showing the window need not change its size.
void TForm::Show()
{
    ::ShowWindow(impl_->hwnd, SW_SHOW);
    ::UpdateWindow(impl_->hwnd);
    ::SetForegroundWindow(impl_->hwnd);
    // the controls' places for the client area as it appears
    guarded(OnResize);
}
