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

class checklistaccessible final : public ownaccessible {
public:
    explicit checklistaccessible(HWND hwnd) : hwnd_(hwnd) {}

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        *parent = nullptr;
        if (!list())
            return RPC_E_DISCONNECTED;
        return ::AccessibleObjectFromWindow(hwnd_, DWORD(OBJID_WINDOW), IID_IDispatch,
                                            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        const TCheckList* l = list();
        if (!l)
            return RPC_E_DISCONNECTED;
        *count = l->Count();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        int row;
        return which(child, row) == found::row ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        int row;
        switch (which(child, row)) {
        case found::self:
            *name = bstr(controlof(hwnd_) ? controlof(hwnd_)->accessiblename : std::string());
            return S_OK;
        case found::row:
            *name = bstr(list()->Row(row).name);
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
            st |= row == l.ItemIndex() ? STATE_SYSTEM_SELECTED : 0;
            st |= focused && row == l.ItemIndex() ? STATE_SYSTEM_FOCUSED : 0;
            st |= row >= s.TopRow() && row < s.TopRow() + s.FullRows()
                      ? 0
                      : STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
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
        const TCheckList* l = list();
        if (!l)
            return RPC_E_DISCONNECTED;
        if (::GetFocus() != hwnd_)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = l->ItemIndex() >= 0 ? l->ItemIndex() + 1 : CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        ::VariantInit(selection);
        const TCheckList* l = list();
        if (!l)
            return RPC_E_DISCONNECTED;
        if (l->ItemIndex() < 0)
            return S_FALSE;
        selection->vt = VT_I4;
        selection->lVal = l->ItemIndex() + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override { return none(child, action); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        int row;
        const found f = which(child, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        RECT r;
        if (f == found::self) {
            ::GetWindowRect(hwnd_, &r);
        } else {
            const checkliststate& s = list()->State();
            POINT at{0, (row - s.TopRow()) * s.RowHeight()};
            ::ClientToScreen(hwnd_, &at);
            r = {at.x, at.y, at.x + s.Width(), at.y + s.RowHeight()};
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
        int row;
        const found f = which(start, row);
        if (f == found::nothing)
            return E_INVALIDARG;
        const long count = list()->Count();
        long to = 0;
        if (f == found::self)
            to = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? count : 0;
        else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            to = row + 2;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            to = row;
        if (to < 1 || to > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override
    {
        ::VariantInit(hit);
        const TCheckList* l = list();
        if (!l)
            return RPC_E_DISCONNECTED;
        RECT window;
        ::GetWindowRect(hwnd_, &window);
        if (x < window.left || x >= window.right || y < window.top || y >= window.bottom)
            return S_FALSE;
        POINT at{x, y};
        ::ScreenToClient(hwnd_, &at);
        const int row = l->State().rowat(at.y);
        hit->vt = VT_I4;
        hit->lVal = row >= 0 ? row + 1 : CHILDID_SELF;
        return S_OK;
    }

private:
    enum class found { nothing, self, row };

    const TCheckList* list() const { return ::IsWindow(hwnd_) ? checklistof(hwnd_) : nullptr; }

    found which(const VARIANT& child, int& row) const
    {
        const TCheckList* l = list();
        if (!l || child.vt != VT_I4)
            return found::nothing;
        if (child.lVal == CHILDID_SELF)
            return found::self;
        row = int(child.lVal - 1);
        return child.lVal >= 1 && child.lVal <= l->Count() ? found::row : found::nothing;
    }

    HRESULT none(const VARIANT& child, BSTR* out) const
    {
        *out = nullptr;
        int row;
        return which(child, row) == found::nothing ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
    }

    HWND hwnd_;
};

}  // namespace

LRESULT checklistobject(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    if (DWORD(lparam) != DWORD(OBJID_CLIENT))
        return ::DefWindowProcW(hwnd, WM_GETOBJECT, wparam, lparam);
    auto* object = new checklistaccessible(hwnd);
    const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, object);
    object->Release();
    return result;
}

void tellchecklist(HWND hwnd, TCheckList& list)
{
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
