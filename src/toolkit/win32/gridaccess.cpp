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
    // With 4 columns, column 2 of row 3 is child 3 * 4 + 2 + 1 = 15. The 1 added keeps the first
    // cell off 0, which is CHILDID_SELF. An id holds only for the present number of columns.
    return long(row) * g.ColCount() + col + 1;
}

// Returns false for an id outside the grid and leaves col and row as they were. In a grid without
// cells the range test turns every id away, so the divisions below never meet a column count of 0.
bool cellof(const TStringGrid& g, long child, int& col, int& row)
{
    if (child < 1 || child > long(g.ColCount()) * g.RowCount())
        return false;
    // With 4 columns, child 15 gives 14 % 4 = column 2 and 14 / 4 = row 3.
    col = int((child - 1) % g.ColCount());
    row = int((child - 1) / g.ColCount());
    return true;
}

bool inview(const gridstate& s, int col, int row)
{
    // Both ranges leave out their end: with LeftCol() 2 and FullCols() 6, columns 2 to 7 are in
    // view and column 8 is not.
    return col >= s.LeftCol() && col < s.LeftCol() + s.FullCols() && row >= s.TopRow() &&
           row < s.TopRow() + s.FullRows();
}

// Reads the grid anew at each call and keeps only its window handle, so ids and names follow the
// grid's present size and contents. Methods given a child first ask which(); once it answers self
// or child, the grid is known to exist and grid() is used without a test. The overrides of what(),
// current(), place() and childat() feed the base class, which does the conversion to screen
// pixels.
class gridaccessible final : public ownaccessible {
public:
    explicit gridaccessible(HWND hwnd) : ownaccessible(hwnd) {}

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        const TStringGrid* g = grid();
        if (!g)
            return RPC_E_DISCONNECTED;
        *count = long(g->ColCount()) * g->RowCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        // Filled by which() only for a cell; for the grid itself they stay unset and must not be
        // read.
        int col, row;
        switch (which(child, col, row)) {
        case found::self:
            *name = bstr(controlof(hwnd_) ? controlof(hwnd_)->accessiblename : std::string());
            return S_OK;
        case found::child:
            *name = bstr(grid()->PlacedCellName(col, row));
            return S_OK;
        default:
            return E_INVALIDARG;
        }
    }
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
            // Focus belongs to the one current cell and needs the window's focus; selection is
            // asked of the grid cell by cell and holds without the keyboard.
            st |= focused && g.Col() == col && g.Row() == row ? STATE_SYSTEM_FOCUSED : 0;
            st |= g.IsSelected(col, row) ? STATE_SYSTEM_SELECTED : 0;
            st |= inview(g.State(), col, row) ? 0 : STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        }
        state->vt = VT_I4;
        state->lVal = st;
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
        // Stays 0, no target, when no branch below applies, such as NAVDIR_LEFT from column 0.
        long to = 0;
        // Next and previous run on through the row ends, while the four arrows stay in their row
        // or column. With 4 columns, next from child 4 is child 5, the first cell of row 1; right
        // from child 4 finds nothing.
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
        // Ends previous at the first cell (0) and next at the last (count + 1), and answers both
        // ends of an empty grid with S_FALSE.
        if (to < 1 || to > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }

private:
    // The grid, while its window lives.
    const TStringGrid* grid() const { return ::IsWindow(hwnd_) ? gridof(hwnd_) : nullptr; }

    // Tells what a child id names now; col and row are set only with found::child. An id that is
    // not a VT_I4, or a grid that is gone, gives found::nothing, which the callers turn into
    // E_INVALIDARG.
    found which(const VARIANT& child, int& col, int& row) const
    {
        const TStringGrid* g = grid();
        if (!g || child.vt != VT_I4)
            return found::nothing;
        if (child.lVal == CHILDID_SELF)
            return found::self;
        return cellof(*g, child.lVal, col, row) ? found::child : found::nothing;
    }
    found what(const VARIANT& child) const override
    {
        // The place is dropped here; the base only needs to know which kind of child it is.
        int col, row;
        return which(child, col, row);
    }
    // The current cell: the selection's anchor, which the inspector shows.
    long current() const override
    {
        // Not tested for null: the base calls alive() before it asks for the current cell.
        const TStringGrid& g = *grid();
        return childof(g, g.Col(), g.Row());
    }
    RECT place(long child) const override
    {
        const TStringGrid& g = *grid();
        // Start at 0 because cellof leaves them alone when it refuses an id; accLocation has
        // already checked the child through what().
        int col = 0, row = 0;
        cellof(g, child, col, row);
        // The pitch is the step from one cell to the next, the side the extent of the cell itself.
        // With pitch 20, side 18 and LeftCol() 2, column 5 spans x 60 to 78. Cells scrolled off to
        // the left or above get negative places.
        const int pitch = g.State().Pitch(), side = g.Look().CellSize();
        const int x = (col - g.LeftCol()) * pitch, y = (row - g.TopRow()) * pitch;
        return {x, y, x + side, y + side};
    }
    long childat(POINT client) const override
    {
        const TStringGrid& g = *grid();
        int col, row;
        // A point on no cell is answered with the grid itself, so col and row are read only when
        // cellat succeeds.
        return g.State().cellat(client.x, client.y, col, row) ? childof(g, col, row) : CHILDID_SELF;
    }
};

}  // namespace

LRESULT gridobject(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    return answerobject<gridaccessible>(hwnd, wparam, lparam);
}

void tellgridnews(HWND hwnd, TStringGrid& grid, bool focus)
{
    const gridspeech::news news = grid.News();
    // Focus and name changes are both told for the current cell as it is now; a reset is told for
    // the whole grid instead.
    const long child = childof(grid, grid.Col(), grid.Row());
    if (news.reset)
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
    // The focus argument lets the caller have the current cell announced even when the news holds
    // no move. Without the keyboard's focus in this window nothing is told, as get_accFocus would
    // then name no cell.
    if ((news.focus || focus) && ::GetFocus() == hwnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, child);
    if (news.namechange)
        ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, child);
}
