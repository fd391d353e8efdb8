// What screen readers call Windows' own controls that show no name of their
// own (the small scroll bar, the box on the right, a label's number): the
// control's AccessibleName, a label's followed by its caption ("Props 1,
// 152"). Windows' dynamic annotation (IAccPropServices) gives it to MSAA and
// to UI Automation alike. Where the system has no annotation (Wine answers
// E_NOTIMPL), the control answers WM_GETOBJECT itself with its standard
// object, which it names.
#include <initguid.h>  // the GUIDs of oleacc.h defined here
#include <oleacc.h>

#include <map>

#include "accessibleobject.h"
#include "tlabel.h"
#include "win32controls.h"

namespace {

// The control's own window procedure, kept while it answers WM_GETOBJECT.
constexpr const wchar_t* ownprocprop = L"ds1.accessibleproc";

// Windows' annotation service, made once on the window's thread (COM is
// initialised there first); null where the system has none.
IAccPropServices* annotations()
{
    static IAccPropServices* const made = [] {
        IAccPropServices* services = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                      reinterpret_cast<void**>(&services))))
            return static_cast<IAccPropServices*>(nullptr);
        return services;
    }();
    return made;
}

bool islabel(HWND h)
{
    wchar_t cls[16] = {};
    ::GetClassNameW(h, cls, 16);
    return lstrcmpiW(cls, L"Static") == 0;
}

// The names of the windows that are no controls of the form (the status
// bar), by their window.
std::map<HWND, std::wstring>& barnames()
{
    static std::map<HWND, std::wstring> names;
    return names;
}

// The name as a reader is to read it now; empty for a control without one.
std::wstring spokenname(HWND h)
{
    const TControl::impl* c = controlof(h);
    if (!c) {
        const auto at = barnames().find(h);
        return at == barnames().end() ? std::wstring() : at->second;
    }
    if (c->accessiblename.empty())
        return {};
    return wide(islabel(h) ? spokenlabel(c->accessiblename, windowtext(h)) : c->accessiblename);
}

// The standard object of a control, with its name.
class namedaccessible final : public accessibleobject {
public:
    namedaccessible(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}
    ~namedaccessible() override { standard_->Release(); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID lcid, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(n, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return standard_->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argerr) override
    {
        return standard_->Invoke(id, riid, lcid, flags, params, result, exception, argerr);
    }

    // IAccessible: the standard object's, but the control's own name
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return standard_->get_accName(child, name);
        const std::wstring spoken = spokenname(hwnd_);
        if (spoken.empty())
            return standard_->get_accName(child, name);
        *name = ::SysAllocStringLen(spoken.data(), UINT(spoken.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    // clang-format off
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override { return standard_->get_accChild(child, out); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return standard_->get_accValue(child, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return standard_->get_accDescription(child, text); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override { return standard_->get_accRole(child, role); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override { return standard_->get_accState(child, state); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override { return standard_->get_accHelpTopic(file, child, topic); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override { return standard_->get_accKeyboardShortcut(child, keys); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override { return standard_->get_accSelection(selection); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override { return standard_->get_accDefaultAction(child, action); }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override { return standard_->accLocation(left, top, width, height, child); }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override { return standard_->accNavigate(direction, start, end); }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override { return standard_->accHitTest(x, y, hit); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override { return standard_->put_accValue(child, value); }
    // clang-format on

private:
    HWND hwnd_;
    IAccessible* standard_;
};

LRESULT CALLBACK namedproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    const auto own = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, ownprocprop));
    if (msg == WM_GETOBJECT && DWORD(lparam) == DWORD(OBJID_CLIENT)) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                                  reinterpret_cast<void**>(&standard))) &&
            standard) {
            auto* named = new namedaccessible(hwnd, standard);
            const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, named);
            named->Release();
            return result;
        }
    }
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(own));
        ::RemovePropW(hwnd, ownprocprop);
    }
    return ::CallWindowProcW(own, hwnd, msg, wparam, lparam);
}

}  // namespace

void tellname(HWND control)
{
    if (gridof(control) || checklistof(control) || ::GetPropW(control, ownprocprop))
        return;  // the grid and a check list name themselves; a control that answers itself reads its name when asked
    const std::wstring name = spokenname(control);
    if (IAccPropServices* services = annotations())
        if (SUCCEEDED(
                services->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str())))
            return;
    ::SetPropW(control, ownprocprop, HANDLE(::GetWindowLongPtrW(control, GWLP_WNDPROC)));
    ::SetWindowLongPtrW(control, GWLP_WNDPROC, LONG_PTR(namedproc));
}

void tellname(HWND bar, const std::string& name)
{
    barnames()[bar] = wide(name);
    tellname(bar);
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, bar, OBJID_CLIENT, CHILDID_SELF);
}

void forgetname(HWND control)
{
    if (barnames().erase(control)) {
        if (IAccPropServices* services = annotations()) {
            const MSAAPROPID name = PROPID_ACC_NAME;
            services->ClearHwndProps(control, DWORD(OBJID_CLIENT), CHILDID_SELF, &name, 1);
        }
        return;
    }
    const TControl::impl* c = controlof(control);
    if (!c || c->accessiblename.empty() || gridof(control) || checklistof(control) || ::GetPropW(control, ownprocprop))
        return;
    if (IAccPropServices* services = annotations()) {
        const MSAAPROPID name = PROPID_ACC_NAME;
        services->ClearHwndProps(control, DWORD(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
}
