#include "tstringgrid.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "ownwindow.h"
#include "pixelbitmap.h"
#include "tapplication.h"
#include "win32controls.h"

namespace {

constexpr UINT_PTR tickid = 1;
// Posted to the grid's window: screen readers are to be told of changes;
// the cells changed are to be repainted.
constexpr UINT newsmessage = WM_APP + 2;
constexpr UINT cellsmessage = WM_APP + 3;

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
    bool cellsdue = false;   // cellsmessage is posted
    bool tracking = false;   // the pointer's leaving is to be told (TrackMouseEvent)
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

// Paints the cells that the rectangle dirty of the client area touches (and
// the area without cells there), drawn off screen and then copied, so that
// nothing flickers: a stroke of the brush repaints a few cells.
void paint(gridwindow& w, HDC target, RECT dirty)
{
    const gridstate& s = w.grid.State();
    const gridlook& look = w.grid.Look();
    RECT area;
    ::GetClientRect(w.hwnd, &area);
    const int cellsize = look.CellSize(), pitch = s.Pitch();
    const int leftcol = s.LeftCol(), toprow = s.TopRow();
    const int ncols = std::max(0, std::min(s.ColCount() - leftcol, int(area.right) / pitch + 1));
    const int nrows = std::max(0, std::min(s.RowCount() - toprow, int(area.bottom) / pitch + 1));
    const int cellsw = ncols * pitch, cellsh = nrows * pitch;
    // the cells touched, i0 to i1 and j0 to j1 of the view, and the part of
    // the client area painted: their squares, and the dirty part round them
    ::IntersectRect(&dirty, &dirty, &area);
    if (::IsRectEmpty(&dirty))
        return;
    const int i0 = int(dirty.left) / pitch, i1 = std::min(ncols - 1, int(dirty.right - 1) / pitch);
    const int j0 = int(dirty.top) / pitch, j1 = std::min(nrows - 1, int(dirty.bottom - 1) / pitch);
    RECT part = dirty;
    if (i0 <= i1 && j0 <= j1) {
        const RECT cells{i0 * pitch, j0 * pitch, std::min(int(area.right), (i1 + 1) * pitch),
                         std::min(int(area.bottom), (j1 + 1) * pitch)};
        ::UnionRect(&part, &part, &cells);
    }
    const int width = part.right - part.left, height = part.bottom - part.top;
    // in 32-bit pixels from the top, which the colour view writes directly;
    // drawn in the client area's coordinates
    HDC dc = ::CreateCompatibleDC(target);
    void* bits = nullptr;
    HBITMAP bitmap = pixelbitmap(dc, width, height, &bits);
    if (!bitmap) {
        ::DeleteDC(dc);
        return;
    }
    HGDIOBJ oldbitmap = ::SelectObject(dc, bitmap);
    ::SetViewportOrgEx(dc, -part.left, -part.top, nullptr);

    // the area without cells, the cells, the lines after each cell
    RECT r = part;
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    r = {0, 0, cellsw, cellsh};
    ::IntersectRect(&r, &r, &part);
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOW));
    if ((look.Colours() || w.grid.Underlays()) && i0 <= i1 && j0 <= j1) {
        const COLORREF blank = ::GetSysColor(COLOR_WINDOW);
        ::GdiFlush();
        // the squares of i0, j0 on, from their corner in the bitmap
        auto* first = static_cast<std::uint32_t*>(bits) + std::ptrdiff_t(j0 * pitch - part.top) * width +
                      (i0 * pitch - part.left);
        w.grid.PaintColours(first, width, std::min(cellsw, int(part.right)) - i0 * pitch,
                            std::min(cellsh, int(part.bottom)) - j0 * pitch,
                            0xFF000000u | GetRValue(blank) << 16 | GetGValue(blank) << 8 | GetBValue(blank), i0, j0);
    }
    // the lines a shade darker than the face colour of buttons; small cells
    // have no lines and no texts
    const bool detailed = look.Detailed();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    HBRUSH line =
        ::CreateSolidBrush(RGB(GetRValue(face) * 85 / 100, GetGValue(face) * 85 / 100, GetBValue(face) * 85 / 100));
    for (int i = i0; detailed && i <= i1; ++i) {
        r = {i * pitch + cellsize, j0 * pitch, i * pitch + pitch, (j1 + 1) * pitch};
        ::FillRect(dc, &r, line);
    }
    for (int j = j0; detailed && j <= j1; ++j) {
        r = {i0 * pitch, j * pitch + cellsize, (i1 + 1) * pitch, j * pitch + pitch};
        ::FillRect(dc, &r, line);
    }
    ::DeleteObject(line);
    // the selected cells, of the rectangle and of a selection of any shape;
    // the current one framed among others
    const gridstate::area sel = s.Selection();
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (w.grid.IsSelected(leftcol + i, toprow + j)) {
                r = {i * pitch, j * pitch, i * pitch + cellsize, j * pitch + cellsize};
                ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            }
    const int curx = (s.Col() - leftcol) * pitch, cury = (s.Row() - toprow) * pitch;
    r = {curx, cury, curx + cellsize, cury + cellsize};
    if (sel != gridstate::area{s.Col(), s.Row(), s.Col(), s.Row()} || w.grid.Shape())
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
    for (int j = j0; detailed && j <= j1; ++j) {
        const int y = j * pitch;
        const RECT row{0, y, cellsw, y + cellsize};
        for (int i = i0; i <= i1; ++i) {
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
            const bool selected = w.grid.IsSelected(leftcol + i, toprow + j);
            // in the colour view, black or white on the cell's colour
            const std::uint32_t colour = look.Colours() ? w.grid.Colour(leftcol + i, toprow + j) : 0;
            const COLORREF ink = gridlook::ink(colour) ? RGB(255, 255, 255) : RGB(0, 0, 0);
            ::SetTextColor(dc, selected ? current : colour ? ink : text);
            ::ExtTextOutW(dc, i * pitch + left, y + top, ETO_CLIPPED, &row, units, UINT(n), nullptr);
        }
    }
    ::SelectObject(dc, oldfont);

    // the outline of a selection of any shape, over the cells and texts
    HBRUSH dark = HBRUSH(::GetStockObject(BLACK_BRUSH)), light = HBRUSH(::GetStockObject(WHITE_BRUSH));
    for (const outlinedash& d :
         w.grid.OutlineDashes(int(part.left), int(part.top), int(part.right) - 1, int(part.bottom) - 1)) {
        r = {d.x, d.y, d.x + d.width, d.y + d.height};
        ::FillRect(dc, &r, d.dark ? dark : light);
    }

    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::BitBlt(target, part.left, part.top, width, height, dc, 0, 0, SRCCOPY);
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
        paint(w, dc, ps.rcPaint);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        // the grid drawn into another device context (PrintWindow)
        RECT all;
        ::GetClientRect(hwnd, &all);
        paint(w, HDC(wparam), all);
        return 0;
    }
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
                    wparam & MK_SHIFT, wparam & MK_CONTROL);
        });
        return 0;
    case WM_MOUSEMOVE:
        // hovering too; the pointer's leaving comes as WM_MOUSELEAVE
        if (!w.tracking) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
            w.tracking = ::TrackMouseEvent(&track) != FALSE;
        }
        guarded([&] { s.move(x, y); });
        return 0;
    case WM_MOUSELEAVE:
        w.tracking = false;
        guarded([&] { s.leave(); });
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
        w.grid.Changed();
        return 0;
    case cellsmessage: {
        w.cellsdue = false;
        gridstate::area cells;
        if (w.grid.TakeDirtyCells(cells)) {
            const int pitch = s.Pitch();
            const RECT r{(cells.left - s.LeftCol()) * pitch, (cells.top - s.TopRow()) * pitch,
                         (cells.right - s.LeftCol() + 1) * pitch, (cells.bottom - s.TopRow() + 1) * pitch};
            ::InvalidateRect(hwnd, &r, FALSE);
        }
        return 0;
    }
    case WM_GETOBJECT:
        return gridobject(hwnd, wparam, lparam);
    case WM_DESTROY:
        ::KillTimer(hwnd, tickid);
        break;
    }
    if (LRESULT answer = 0; ownfont(hwnd, msg, wparam, lparam, answer))
        return answer;
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

void TStringGrid::create(TForm& parent)
{
    auto* w = new gridwindow{*this};
    HWND h = attachown(parent, impl_, gridclass, ownproc<gridwindow, gridmessage>, WS_HSCROLL | WS_VSCROLL,
                       WS_EX_CLIENTEDGE, w);
    // the cells, their lines and the zoom's steps at the screen's DPI
    look_.Dpi(dpiof(h));
    impl_->rescale = [this](int dpi) { look_.Dpi(dpi); };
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

void TStringGrid::invalidatecells()
{
    if (!impl_ || !impl_->hwnd || !impl_->window)
        return;
    auto& w = *static_cast<gridwindow*>(impl_->window.get());
    // once the handlers have run, however many cells changed
    if (!w.cellsdue && ::PostMessageW(w.hwnd, cellsmessage, 0, 0))
        w.cellsdue = true;
    news(w);
}

TStringGrid* gridof(HWND hwnd)
{
    gridwindow* w = ownwindowof<gridwindow>(hwnd, gridclass);
    return w ? &w->grid : nullptr;
}
