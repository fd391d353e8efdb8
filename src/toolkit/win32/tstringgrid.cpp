#include "tstringgrid.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "tapplication.h"
#include "win32controls.h"

namespace {

constexpr UINT_PTR tickid = 1;
// Posted to the grid's window: screen readers are to be told of changes.
constexpr UINT newsmessage = WM_APP + 2;

std::optional<gridkey> keyof(WPARAM vk)
{
    switch (vk) {
    case VK_LEFT:
        return gridkey::left;
    case VK_RIGHT:
        return gridkey::right;
    case VK_UP:
        return gridkey::up;
    case VK_DOWN:
        return gridkey::down;
    case VK_PRIOR:
        return gridkey::pageup;
    case VK_NEXT:
        return gridkey::pagedown;
    case VK_HOME:
        return gridkey::home;
    case VK_END:
        return gridkey::end;
    default:
        return std::nullopt;
    }
}

// What the grid's window keeps besides the grid: whether a repaint is asked
// for, whether the scroll bars are being set, and the grid's font scaled to
// the cells' size.
struct gridwindow {
    TStringGrid& grid;
    HWND hwnd = nullptr;
    bool syncing = false;
    bool again = false;
    bool newsdue = false;    // newsmessage is posted
    bool newsfocus = false;  // the current cell's focus is to be told too
    bool releasing = false;  // the grid gives the mouse back itself
    HFONT scaled = nullptr;  // made from the font scaledfrom for cells scaledpitch apart
    HFONT scaledfrom = nullptr;
    int scaledpitch = 0;

    explicit gridwindow(TStringGrid& g) : grid(g) {}
    gridwindow(const gridwindow&) = delete;
    gridwindow& operator=(const gridwindow&) = delete;
    ~gridwindow()
    {
        if (scaled)
            ::DeleteObject(scaled);
    }
};

// The grid's font for cells pitch pixels apart: its own size (made at the
// screen's DPI) at the size at start, in proportion at the others.
HFONT cellfont(gridwindow& w, int pitch)
{
    HFONT font = HFONT(::SendMessageW(w.hwnd, WM_GETFONT, 0, 0));
    const int actual = w.grid.Look().StepPitch(gridlook::actualpitch);
    if (pitch == actual || !font)
        return font;
    if (!w.scaled || w.scaledfrom != font || w.scaledpitch != pitch) {
        LOGFONTW lf{};
        ::GetObjectW(font, sizeof lf, &lf);
        lf.lfHeight = lf.lfHeight * pitch / actual;
        lf.lfHeight = lf.lfHeight ? lf.lfHeight : -1;
        lf.lfWidth = lf.lfWidth * pitch / actual;
        HFONT made = ::CreateFontIndirectW(&lf);
        if (!made)
            return font;
        if (w.scaled)
            ::DeleteObject(w.scaled);
        w.scaled = made;
        w.scaledfrom = font;
        w.scaledpitch = pitch;
    }
    return w.scaled;
}

gridwindow* windowof(HWND hwnd)
{
    return reinterpret_cast<gridwindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Screen readers are told of the changes once the handlers have run (with
// focus, the current cell's focus whether it moved or not).
void news(gridwindow& w, bool focus = false)
{
    w.newsfocus |= focus;
    if (!w.newsdue && ::PostMessageW(w.hwnd, newsmessage, 0, 0))
        w.newsdue = true;
}

// The scroll bars from the state, and a repaint. Showing or hiding a bar
// changes the cell area, which the state takes through WM_SIZE and which may
// ask for the bars again: they are set until they agree with it.
void sync(gridwindow& w)
{
    if (w.syncing) {
        w.again = true;
        return;
    }
    w.syncing = true;
    for (int round = 0; round < 4; ++round) {
        w.again = false;
        const gridstate& s = w.grid.State();
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = s.ColCount() - 1;
        si.nPage = UINT(s.FullCols());
        si.nPos = s.LeftCol();
        ::SetScrollInfo(w.hwnd, SB_HORZ, &si, TRUE);
        si.nMax = s.RowCount() - 1;
        si.nPage = UINT(s.FullRows());
        si.nPos = s.TopRow();
        ::SetScrollInfo(w.hwnd, SB_VERT, &si, TRUE);
        if (!w.again)
            break;
    }
    w.syncing = false;
    ::InvalidateRect(w.hwnd, nullptr, FALSE);
    news(w);
}

// The new first column or row for a scroll bar's request.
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

void paint(gridwindow& w, HDC target)
{
    const gridstate& s = w.grid.State();
    const gridlook& look = w.grid.Look();
    RECT area;
    ::GetClientRect(w.hwnd, &area);
    const int width = area.right, height = area.bottom;
    if (width <= 0 || height <= 0)
        return;
    // drawn off screen, then copied, so that nothing flickers; in 32-bit
    // pixels from the top, which the colour view writes directly
    HDC dc = ::CreateCompatibleDC(target);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        ::DeleteDC(dc);
        return;
    }
    HGDIOBJ oldbitmap = ::SelectObject(dc, bitmap);

    const int cellsize = look.CellSize(), pitch = s.Pitch();
    const int leftcol = s.LeftCol(), toprow = s.TopRow();
    const int ncols = std::max(0, std::min(s.ColCount() - leftcol, width / pitch + 1));
    const int nrows = std::max(0, std::min(s.RowCount() - toprow, height / pitch + 1));
    const int cellsw = ncols * pitch, cellsh = nrows * pitch;

    // the area without cells, the cells, the lines after each cell
    RECT r{0, 0, width, height};
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    r = {0, 0, cellsw, cellsh};
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOW));
    if (look.Colours()) {
        const COLORREF blank = ::GetSysColor(COLOR_WINDOW);
        ::GdiFlush();
        w.grid.PaintColours(static_cast<std::uint32_t*>(bits), width, width, height,
                            0xFF000000u | GetRValue(blank) << 16 | GetGValue(blank) << 8 | GetBValue(blank));
    }
    // the lines a shade darker than the face colour of buttons; small cells
    // have no lines and no texts
    const bool detailed = look.Detailed();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    HBRUSH line =
        ::CreateSolidBrush(RGB(GetRValue(face) * 85 / 100, GetGValue(face) * 85 / 100, GetBValue(face) * 85 / 100));
    for (int i = 0; detailed && i < ncols; ++i) {
        r = {i * pitch + cellsize, 0, i * pitch + pitch, cellsh};
        ::FillRect(dc, &r, line);
    }
    for (int j = 0; detailed && j < nrows; ++j) {
        r = {0, j * pitch + cellsize, cellsw, j * pitch + pitch};
        ::FillRect(dc, &r, line);
    }
    ::DeleteObject(line);
    // the selected cells; the current one framed among others
    for (int j = 0; j < nrows; ++j)
        for (int i = 0; i < ncols; ++i)
            if (s.Selected(leftcol + i, toprow + j)) {
                r = {i * pitch, j * pitch, i * pitch + cellsize, j * pitch + cellsize};
                ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            }
    const int curx = (s.Col() - leftcol) * pitch, cury = (s.Row() - toprow) * pitch;
    r = {curx, cury, curx + cellsize, cury + cellsize};
    if (s.Selection() != gridstate::area{s.Col(), s.Row(), s.Col(), s.Row()})
        ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHTTEXT));
    if (::GetFocus() == w.hwnd)
        ::DrawFocusRect(dc, &r);

    // the texts, each clipped to its row of cells
    HGDIOBJ oldfont = ::SelectObject(dc, cellfont(w, pitch));
    ::SetBkMode(dc, TRANSPARENT);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT), current = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    // (margins of 2 and 1 designed pixels at the size at start: the pitch
    // in device pixels scales them)
    const int left = 2 * pitch / gridlook::actualpitch, top = pitch / gridlook::actualpitch;
    for (int j = 0; detailed && j < nrows; ++j) {
        const int y = j * pitch;
        const RECT row{0, y, cellsw, y + cellsize};
        for (int i = 0; i < ncols; ++i) {
            const char32_t ch = w.grid.Char(leftcol + i, toprow + j);
            if (ch == TStringGrid::nochar || ch == U' ')
                continue;
            wchar_t units[2];
            int n = 1;
            if (ch >= 0x10000) {
                units[0] = wchar_t(0xD800 + ((ch - 0x10000) >> 10));
                units[1] = wchar_t(0xDC00 + ((ch - 0x10000) & 0x3FF));
                n = 2;
            } else {
                units[0] = wchar_t(ch);
            }
            const bool selected = s.Selected(leftcol + i, toprow + j);
            // in the colour view, black or white on the cell's colour
            const std::uint32_t colour = look.Colours() ? w.grid.Colour(leftcol + i, toprow + j) : 0;
            const COLORREF ink = gridlook::ink(colour) ? RGB(255, 255, 255) : RGB(0, 0, 0);
            ::SetTextColor(dc, selected ? current : colour ? ink : text);
            ::ExtTextOutW(dc, i * pitch + left, y + top, ETO_CLIPPED, &row, units, UINT(n), nullptr);
        }
    }
    ::SelectObject(dc, oldfont);

    ::BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, oldbitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

std::optional<gridbutton> buttonof(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        return gridbutton::left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        return gridbutton::right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        return gridbutton::middle;
    default:
        return std::nullopt;
    }
}

LRESULT gridmessage(gridwindow& w, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HWND hwnd = w.hwnd;
    gridstate& s = w.grid.State();
    const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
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
        // the grid drawn into another device context (PrintWindow)
        paint(w, HDC(wparam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // the mouse is the grid's until every button is up
        if (::GetCapture() != hwnd)
            ::SetCapture(hwnd);
        guarded([&] {
            s.press(*buttonof(msg), x, y, msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK,
                    wparam & MK_SHIFT);
        });
        return 0;
    case WM_MOUSEMOVE:
        guarded([&] { s.move(x, y); });
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!(wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && ::GetCapture() == hwnd) {
            w.releasing = true;
            ::ReleaseCapture();
            w.releasing = false;
        }
        guarded([&] { s.release(*buttonof(msg), x, y); });
        return 0;
    case WM_CAPTURECHANGED:
        // another window took the mouse, or it was taken from the grid
        // (Alt+Tab, a menu, a dialog): the press is forgotten
        if (!w.releasing && HWND(lparam) != hwnd)
            guarded([&] { s.cancel(); });
        return 0;
    case WM_CANCELMODE:
        guarded([&] { s.cancel(); });
        break;  // DefWindowProc gives the mouse back
    case WM_TIMER:
        if (wparam == tickid)
            guarded([&] { s.tick(); });
        return 0;
    case WM_KEYDOWN:
        if (const auto k = keyof(wparam)) {
            const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
            guarded([&] { s.key(*k, ctrl, shift); });
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_MOUSEWHEEL:
        guarded([&] {
            if (GET_KEYSTATE_WPARAM(wparam) & MK_CONTROL)
                w.grid.Look().zoomwheel(GET_WHEEL_DELTA_WPARAM(wparam));
            else
                s.wheel(GET_WHEEL_DELTA_WPARAM(wparam));
        });
        return 0;
    case WM_HSCROLL:
        guarded([&] {
            s.scroll(scrolled(hwnd, SB_HORZ, LOWORD(wparam), s.LeftCol(), s.FullCols(), s.MaxLeftCol()), s.TopRow());
        });
        return 0;
    case WM_VSCROLL:
        guarded([&] {
            s.scroll(s.LeftCol(), scrolled(hwnd, SB_VERT, LOWORD(wparam), s.TopRow(), s.FullRows(), s.MaxTopRow()));
        });
        return 0;
    case WM_SETFOCUS:
        news(w, true);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_KILLFOCUS:
        ::InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case newsmessage:
        w.newsdue = false;
        tellgridnews(hwnd, w.grid, std::exchange(w.newsfocus, false));
        return 0;
    case WM_GETOBJECT:
        return gridobject(hwnd, wparam, lparam);
    case WM_SETFONT:
        ::SetPropW(hwnd, L"ds1.font", HANDLE(wparam));
        if (LOWORD(lparam))
            ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return LRESULT(::GetPropW(hwnd, L"ds1.font"));
    case WM_DESTROY:
        ::KillTimer(hwnd, tickid);
        ::RemovePropW(hwnd, L"ds1.font");
        break;
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK gridproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* w = static_cast<gridwindow*>(create->lpCreateParams);
        w->hwnd = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(w));
    }
    gridwindow* w = windowof(hwnd);
    if (!w)
        return ::DefWindowProcW(hwnd, msg, wparam, lparam);
    try {
        return gridmessage(*w, msg, wparam, lparam);
    } catch (...) {
        // shown in the error box, not left to the message loop; a failed
        // paint is not asked for again while the box is up
        if (msg == WM_PAINT)
            ::ValidateRect(hwnd, nullptr);
        guarded([] { throw; });
        return 0;
    }
}

void registergrid()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = gridproc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = gridclass;
    if (!::RegisterClassExW(&wc))
        throw std::runtime_error("The window class could not be registered");
    done = true;
}

}  // namespace

void TStringGrid::create(TForm& parent)
{
    registergrid();
    // The window's part lives as long as the control; the window forgets it
    // before it goes (TControl's destructor clears GWLP_USERDATA).
    auto* w = new gridwindow{*this};
    HWND h;
    try {
        h = attach(parent, impl_, gridclass, WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, w);
    } catch (...) {
        delete w;
        throw;
    }
    impl_->scroll = nullptr;
    impl_->command = nullptr;
    // the cells, their lines and the zoom's steps at the screen's DPI
    look_.Dpi(dpiof(h));
    impl_->rescale = [this](int dpi) { look_.Dpi(dpi); };
    impl_->window = std::shared_ptr<void>(w, [](void* p) { delete static_cast<gridwindow*>(p); });
    state_.timer = [h](bool on) {
        if (on)
            ::SetTimer(h, tickid, gridstate::interval, nullptr);
        else
            ::KillTimer(h, tickid);
    };
    state_.focus = [h] { ::SetFocus(h); };
    state_.changed = [w] { sync(*w); };
    sync(*w);
}

void TStringGrid::Invalidate()
{
    if (impl_ && impl_->hwnd) {
        ::InvalidateRect(impl_->hwnd, nullptr, FALSE);
        if (impl_->window)
            news(*static_cast<gridwindow*>(impl_->window.get()));
    }
}

TStringGrid* gridof(HWND hwnd)
{
    gridwindow* w = windowof(hwnd);
    return w ? &w->grid : nullptr;
}
