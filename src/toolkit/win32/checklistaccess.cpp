// The check list to screen readers through MSAA: its window answers
// WM_GETOBJECT with an IAccessible of role list whose children are its rows
// (child id = row + 1), simple elements of role check button named by the
// owner (checkrow::name), checked by their box, the focused row focused and
// selected; places in screen pixels. The list tells its changes with
// NotifyWinEvent.
#include <initguid.h>  // IID_IAccessible defined here (as in gridaccess.cpp)
#include <oleacc.h>

#include "accessibleobject.h"
#include "tchecklist.h"

namespace {

// Answers a reader's questions about the check list from the list as it stands at the moment of
// the call; the object holds the window handle and no copy of the rows. A question about a child
// goes through which(), which looks the list up afresh and sorts the child id into nothing, the
// list itself or a row; the methods use list() untested only after such a check has passed. The
// base class builds focus, selection, location and hit testing on what(), current(), place() and
// childat(). In the other direction, tellchecklist turns the list's news into events with the same
// child ids.
class checklistaccessible final : public ownaccessible {
public:
    explicit checklistaccessible(HWND hwnd) : ownaccessible(hwnd) {}

    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        const TCheckList* l = list();
        if (!l)
            return RPC_E_DISCONNECTED;
        *count = l->Count();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        // Stays unset when the child is the list itself, so only the found::child case may read
        // it.
        int row;
        switch (which(child, row)) {
        case found::self:
            *name = bstr(controlof(hwnd_) ? controlof(hwnd_)->accessiblename : std::string());
            return S_OK;
        case found::child:
            *name = bstr(list()->Row(row).name);
            return S_OK;
        default:
            return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        ::VariantInit(role);
        int row;
        const found f = which(child, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = f == found::self ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_CHECKBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        ::VariantInit(state);
        int row;
        const found f = which(child, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        const bool focused = ::GetFocus() == hwnd_;
        long st = STATE_SYSTEM_FOCUSABLE;
        if (f == found::self) {
            st |= focused ? STATE_SYSTEM_FOCUSED : 0;
        } else {
            const TCheckList& l = *list();
            const checkliststate& s = l.State();
            st |= STATE_SYSTEM_SELECTABLE;
            st |= l.Row(row).checked ? STATE_SYSTEM_CHECKED : 0;
            // Selected and focused both follow ItemIndex(), but a row stays selected while the
            // keyboard is elsewhere; focused also needs the window to have the focus.
            st |= row == l.ItemIndex() ? STATE_SYSTEM_SELECTED : 0;
            st |= focused && row == l.ItemIndex() ? STATE_SYSTEM_FOCUSED : 0;
            // With TopRow() 5 and FullRows() 10, rows 5 to 14 count as in view; rows 4 and 15 get
            // both flags.
            st |= row >= s.TopRow() && row < s.TopRow() + s.FullRows()
                      ? 0
                      : STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        }
        state->vt = VT_I4;
        state->lVal = st;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        ::VariantInit(end);
        int row;
        const found f = which(start, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        const long count = list()->Count();
        // A child id, with 0 for no target. From row 3, which is child 4, next is row + 2 = 5 and
        // previous is row = 3.
        long to = 0;
        if (f == found::self)
            to = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? count : 0;
        else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            to = row + 2;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            to = row;
        // Catches the step before the first row (0), the step past the last (count + 1), either
        // end of an empty list and directions not handled above; end then stays VT_EMPTY.
        if (to < 1 || to > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }

private:
    // A reader can hold the object after the window is destroyed, so the handle is tested before
    // the list is looked up.
    const TCheckList* list() const { return ::IsWindow(hwnd_) ? checklistof(hwnd_) : nullptr; }

    found which(const VARIANT& child, int& row) const
    {
        const TCheckList* l = list();
        if (!l || child.vt != VT_I4)
            return found::nothing;
        if (child.lVal == CHILDID_SELF)
            return found::self;
        // Written before the range test, so row means something only when the answer is
        // found::child.
        row = int(child.lVal - 1);
        return child.lVal >= 1 && child.lVal <= l->Count() ? found::child : found::nothing;
    }
    found what(const VARIANT& child) const override
    {
        int row;
        return which(child, row);
    }
    // Needs a living list, which the base checks with alive() first. An ItemIndex() of -1 gives 0,
    // the base's sign for none.
    long current() const override { return list()->ItemIndex() + 1; }
    RECT place(long child) const override
    {
        const checkliststate& s = list()->State();
        // With TopRow() 5 and a row height of 20, child 8 is row 7 and spans y 40 to 60. A row
        // scrolled off above gets a negative y.
        const int y = (int(child) - 1 - s.TopRow()) * s.RowHeight();
        return {0, y, s.Width(), y + s.RowHeight()};
    }
    long childat(POINT client) const override
    {
        const int row = list()->State().rowat(client.y);
        return row >= 0 ? row + 1 : CHILDID_SELF;
    }
};

}  // namespace

LRESULT checklistobject(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    return answerobject<checklistaccessible>(hwnd, wparam, lparam);
}

void tellchecklist(HWND hwnd, TCheckList& list)
{
    // The rows in the news become child ids by adding 1: row 0 is announced as child 1, since 0
    // would mean the list itself.
    const TCheckList::news news = list.News(::GetFocus() == hwnd);
    if (news.reorder)
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
    for (const int row : news.renamed)
        ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, row + 1);
    for (const int row : news.rechecked)
        ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, row + 1);
    if (news.focus >= 0)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, news.focus + 1);
}
