// The check list on Win32: a window class of its own, fed to the list's
// state and painted by hand (off screen, then copied); to screen readers a
// list of check boxes (checklistaccess.cpp).
#include "tchecklist.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ownwindow.h"

namespace {

// Posted to the list's window: screen readers are to be told of changes.
constexpr UINT tellmessage = WM_APP + 2;

std::optional<checkkey> keyof(WPARAM vk)
{
    switch (vk) {
    case VK_UP:
        return checkkey::up;
    case VK_DOWN:
        return checkkey::down;
    case VK_HOME:
        return checkkey::home;
    case VK_END:
        return checkkey::end;
    case VK_PRIOR:
        return checkkey::pageup;
    case VK_NEXT:
        return checkkey::pagedown;
    case VK_SPACE:
        return checkkey::space;
    case VK_RETURN:
        return checkkey::enter;
    case VK_LEFT:
        return checkkey::left;
    case VK_RIGHT:
        return checkkey::right;
    default:
        return std::nullopt;
    }
}

// What the list's window keeps besides the list: whether screen readers
// are to be told of changes, whether the scroll bar is being set, and the
// bold font of a marked row, made from the list's font.
struct listwindow {
    TCheckList& list;
    HWND hwnd = nullptr;
    bool telldue = false;
    bool syncing = false;
    HFONT bold = nullptr, boldfrom = nullptr;

    explicit listwindow(TCheckList& l) : list(l) {}
    listwindow(const listwindow&) = delete;
    listwindow& operator=(const listwindow&) = delete;
    ~listwindow()
    {
        if (bold)
            ::DeleteObject(bold);
    }
};

HFONT boldfont(listwindow& w, HFONT font)
{
    if (!w.bold || w.boldfrom != font) {
        LOGFONTW lf{};
        ::GetObjectW(font, sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        if (w.bold)
            ::DeleteObject(w.bold);
        w.bold = ::CreateFontIndirectW(&lf);
        w.boldfrom = font;
    }
    return w.bold ? w.bold : font;
}

void tell(listwindow& w)
{
    if (!w.telldue && ::PostMessageW(w.hwnd, tellmessage, 0, 0))
        w.telldue = true;
}

// The scroll bar from the state, and a repaint.
void sync(listwindow& w)
{
    const checkliststate& s = w.list.State();
    if (!w.syncing) {
        w.syncing = true;
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMax = std::max(0, s.Count() - 1);
        si.nPage = UINT(s.FullRows());
        si.nPos = s.TopRow();
        ::SetScrollInfo(w.hwnd, SB_VERT, &si, TRUE);
        w.syncing = false;
    }
    ::InvalidateRect(w.hwnd, nullptr, FALSE);
    tell(w);
}

// Every row in view: the focused one highlighted while the list has the
// focus (framed without it), its check box, its text (bold when marked),
// its value at the right end.
void paint(listwindow& w, HDC target)
{
    const checkliststate& s = w.list.State();
    RECT area;
    ::GetClientRect(w.hwnd, &area);
    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, std::max(1, int(area.right)), std::max(1, int(area.bottom)));
    HGDIOBJ oldbitmap = ::SelectObject(dc, bitmap);
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_WINDOW));
    HFONT font = HFONT(::SendMessageW(w.hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ oldfont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    const bool focused = ::GetFocus() == w.hwnd;
    const int h = s.RowHeight(), width = s.Width();
    for (int row = s.TopRow(); row < s.Count() && (row - s.TopRow()) * h < area.bottom; ++row) {
        const checkrow r = w.list.Row(row);
        const RECT line{0, (row - s.TopRow()) * h, width, (row - s.TopRow() + 1) * h};
        const bool lit = row == s.Focus() && focused;
        if (lit)
            ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        RECT box{line.left + 3, line.top + 3, line.left + h - 3, line.bottom - 3};
        ::DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (r.checked ? DFCS_CHECKED : 0));
        ::SetTextColor(dc, ::GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::SelectObject(dc, r.marked ? boldfont(w, font) : font);
        const std::wstring text = wide(r.text), value = wide(r.value);
        RECT textrect{h + 2, line.top, std::max(int(h + 2), width - s.ValueWidth() - 4), line.bottom};
        ::DrawTextW(dc, text.c_str(), int(text.size()), &textrect,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(dc, font);
        RECT valuerect{width - s.ValueWidth(), line.top, width - 4, line.bottom};
        ::DrawTextW(dc, value.c_str(), int(value.size()), &valuerect,
                    DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (row == s.Focus() && !lit)
            ::FrameRect(dc, &line, ::GetSysColorBrush(COLOR_WINDOWTEXT));
        else if (lit)
            ::DrawFocusRect(dc, &line);
    }
    ::SelectObject(dc, oldfont);
    ::BitBlt(target, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, oldbitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

LRESULT listmessage(listwindow& w, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HWND hwnd = w.hwnd;
    checkliststate& s = w.list.State();
    switch (msg) {
    case WM_SIZE:
        s.resize(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        paint(w, dc);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(w, HDC(wparam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetFocus(hwnd);
        guarded([&] { s.press(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); });
        return 0;
    case WM_KEYDOWN:
        if (const auto k = keyof(wparam); k && ::GetKeyState(VK_CONTROL) >= 0) {
            guarded([&] { s.key(*k); });
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // the arrows, Space and Enter are the list's, not the dialog
        // manager's
        return DLGC_WANTARROWS | DLGC_WANTCHARS |
               (lparam && reinterpret_cast<const MSG*>(lparam)->wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0);
    case WM_MOUSEWHEEL:
        guarded([&] { s.wheel(GET_WHEEL_DELTA_WPARAM(wparam)); });
        return 0;
    case WM_VSCROLL:
        guarded([&] { s.scroll(scrolled(hwnd, SB_VERT, LOWORD(wparam), s.TopRow(), s.FullRows(), s.MaxTopRow())); });
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(hwnd, nullptr, FALSE);
        tell(w);
        break;
    case tellmessage:
        w.telldue = false;
        tellchecklist(hwnd, w.list);
        return 0;
    case WM_GETOBJECT:
        return checklistobject(hwnd, wparam, lparam);
    }
    if (LRESULT answer = 0; ownfont(hwnd, msg, wparam, lparam, answer))
        return answer;
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

void TCheckList::create(TForm& parent)
{
    auto* w = new listwindow{*this};
    HWND h = attachown(parent, impl_, checklistclass, ownproc<listwindow, listmessage>, WS_VSCROLL | WS_TABSTOP,
                       WS_EX_CLIENTEDGE, w);
    // the rows' height and the value's width at the screen's DPI
    const auto fit = [this](int dpi) {
        state_.RowHeight(scaled(rowheight, dpi));
        state_.ValueWidth(scaled(valuewidth, dpi));
    };
    fit(dpiof(h));
    impl_->rescale = fit;
    state_.changed = [w] { sync(*w); };
    sync(*w);
}

void TCheckList::invalidate()
{
    if (impl_ && impl_->window)
        sync(*static_cast<listwindow*>(impl_->window.get()));
}

TCheckList* checklistof(HWND hwnd)
{
    listwindow* w = ownwindowof<listwindow>(hwnd, checklistclass);
    return w ? &w->list : nullptr;
}
