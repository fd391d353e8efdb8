// The grid to screen readers through MSAA: its window answers WM_GETOBJECT
// with an IAccessible of role table whose children are its cells, row after
// row (child id = row x columns + column + 1), simple elements named with
// their place ("Column 3, row 5: A, 152 11 12 13", gridspeech.h), the
// current cell the focused child; places in screen pixels. The grid tells
// its moves and edits with NotifyWinEvent.
#include <initguid.h>  // IID_IAccessible defined here: the import library's is no GUID
#include <oleacc.h>

#include "accessibleobject.h"
#include "tstringgrid.h"
#include "win32controls.h"

namespace {

// A cell's child id, and back.
long childof(const TStringGrid& g, int col, int row)
{
    return long(row) * g.ColCount() + col + 1;
}

bool cellof(const TStringGrid& g, long child, int& col, int& row)
{
    if (child < 1 || child > long(g.ColCount()) * g.RowCount())
        return false;
    col = int((child - 1) % g.ColCount());
    row = int((child - 1) / g.ColCount());
    return true;
}

bool inview(const gridstate& s, int col, int row)
{
    return col >= s.LeftCol() && col < s.LeftCol() + s.FullCols() && row >= s.TopRow() &&
           row < s.TopRow() + s.FullRows();
}

class gridaccessible final : public ownaccessible {
public:
    explicit gridaccessible(HWND hwnd) : hwnd_(hwnd) {}

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        *parent = nullptr;
        if (!grid())
            return RPC_E_DISCONNECTED;
        return ::AccessibleObjectFromWindow(hwnd_, DWORD(OBJID_WINDOW), IID_IDispatch,
                                            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        const TStringGrid* g = grid();
        if (!g)
            return RPC_E_DISCONNECTED;
        *count = long(g->ColCount()) * g->RowCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        int col, row;
        return which(child, col, row) == found::cell ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        int col, row;
        switch (which(child, col, row)) {
        case found::self:
            *name = bstr(controlof(hwnd_) ? controlof(hwnd_)->accessiblename : std::string());
            return S_OK;
        case found::cell:
            *name = bstr(grid()->PlacedCellName(col, row));
            return S_OK;
        default:
            return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return none(child, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return none(child, text); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        ::VariantInit(role);
        int col, row;
        const found f = which(child, col, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = f == found::self ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        ::VariantInit(state);
        int col, row;
        const found f = which(child, col, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        const bool focused = ::GetFocus() == hwnd_;
        long st = STATE_SYSTEM_FOCUSABLE;
        if (f == found::self) {
            st |= focused ? STATE_SYSTEM_FOCUSED : 0;
        } else {
            const TStringGrid& g = *grid();
            st |= STATE_SYSTEM_SELECTABLE;
            st |= focused && g.Col() == col && g.Row() == row ? STATE_SYSTEM_FOCUSED : 0;
            st |= g.IsSelected(col, row) ? STATE_SYSTEM_SELECTED : 0;
            st |= inview(g.State(), col, row) ? 0 : STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        }
        state->vt = VT_I4;
        state->lVal = st;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return none(child, help); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override { return none(child, keys); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        ::VariantInit(focus);
        const TStringGrid* g = grid();
        if (!g)
            return RPC_E_DISCONNECTED;
        if (::GetFocus() != hwnd_)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = childof(*g, g->Col(), g->Row());
        return S_OK;
    }
    // The current cell: the selection's anchor, which the inspector shows.
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        ::VariantInit(selection);
        const TStringGrid* g = grid();
        if (!g)
            return RPC_E_DISCONNECTED;
        selection->vt = VT_I4;
        selection->lVal = childof(*g, g->Col(), g->Row());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override { return none(child, action); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        int col, row;
        const found f = which(child, col, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        RECT r;
        if (f == found::self) {
            ::GetWindowRect(hwnd_, &r);
        } else {
            const TStringGrid& g = *grid();
            const int pitch = g.State().Pitch(), side = g.Look().CellSize();
            POINT at{(col - g.LeftCol()) * pitch, (row - g.TopRow()) * pitch};
            ::ClientToScreen(hwnd_, &at);
            r = {at.x, at.y, at.x + side, at.y + side};
        }
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        ::VariantInit(end);
        int col, row;
        const found f = which(start, col, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        const TStringGrid& g = *grid();
        const long count = long(g.ColCount()) * g.RowCount();
        long to = 0;
        if (f == found::self)
            to = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? count : 0;
        else if (direction == NAVDIR_NEXT)
            to = childof(g, col, row) + 1;
        else if (direction == NAVDIR_PREVIOUS)
            to = childof(g, col, row) - 1;
        else if (direction == NAVDIR_LEFT && col > 0)
            to = childof(g, col - 1, row);
        else if (direction == NAVDIR_RIGHT && col + 1 < g.ColCount())
            to = childof(g, col + 1, row);
        else if (direction == NAVDIR_UP && row > 0)
            to = childof(g, col, row - 1);
        else if (direction == NAVDIR_DOWN && row + 1 < g.RowCount())
            to = childof(g, col, row + 1);
        if (to < 1 || to > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override
    {
        ::VariantInit(hit);
        const TStringGrid* g = grid();
        if (!g)
            return RPC_E_DISCONNECTED;
        RECT window;
        ::GetWindowRect(hwnd_, &window);
        if (x < window.left || x >= window.right || y < window.top || y >= window.bottom)
            return S_FALSE;
        POINT at{x, y};
        ::ScreenToClient(hwnd_, &at);
        int col, row;
        hit->vt = VT_I4;
        hit->lVal = g->State().cellat(at.x, at.y, col, row) ? childof(*g, col, row) : CHILDID_SELF;
        return S_OK;
    }

private:
    enum class found { nothing, self, cell };

    // The grid, while its window lives.
    const TStringGrid* grid() const { return ::IsWindow(hwnd_) ? gridof(hwnd_) : nullptr; }

    found which(const VARIANT& child, int& col, int& row) const
    {
        const TStringGrid* g = grid();
        if (!g || child.vt != VT_I4)
            return found::nothing;
        if (child.lVal == CHILDID_SELF)
            return found::self;
        return cellof(*g, child.lVal, col, row) ? found::cell : found::nothing;
    }

    HRESULT none(const VARIANT& child, BSTR* out) const
    {
        *out = nullptr;
        int col, row;
        return which(child, col, row) == found::nothing ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
    }

    HWND hwnd_;
};

}  // namespace

LRESULT gridobject(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    if (DWORD(lparam) != DWORD(OBJID_CLIENT))
        return ::DefWindowProcW(hwnd, WM_GETOBJECT, wparam, lparam);
    auto* object = new gridaccessible(hwnd);
    const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, object);
    object->Release();
    return result;
}

void tellgridnews(HWND hwnd, TStringGrid& grid, bool focus)
{
    const gridspeech::news news = grid.News();
    const long child = childof(grid, grid.Col(), grid.Row());
    if (news.reset)
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
    if ((news.focus || focus) && ::GetFocus() == hwnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, child);
    if (news.namechange)
        ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, child);
}
