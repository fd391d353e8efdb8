// What every IAccessible of the back end's has alike: IUnknown with its
// counted references; and for an object of its own (the grid's, the check
// list's, of its window and its simple children), IDispatch without type
// information, its parent the window's object, its focus and selection a
// child, the places of its children and the child at a place in screen
// pixels, and no value, description, help, keys, actions or names set from
// outside.
#pragma once

#include <oleacc.h>

#include <atomic>
#include <string>

#include "win32controls.h"

class accessibleobject : public IAccessible {
public:
    accessibleobject() = default;
    accessibleobject(const accessibleobject&) = delete;
    accessibleobject& operator=(const accessibleobject&) = delete;
    virtual ~accessibleobject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }

private:
    std::atomic<ULONG> refs_{1};
};

class ownaccessible : public accessibleobject {
public:
    explicit ownaccessible(HWND hwnd) : hwnd_(hwnd) {}

    // IDispatch: none
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        *file = nullptr;
        *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        *parent = nullptr;
        if (!alive())
            return RPC_E_DISCONNECTED;
        return ::AccessibleObjectFromWindow(hwnd_, DWORD(OBJID_WINDOW), IID_IDispatch,
                                            reinterpret_cast<void**>(parent));
    }
    // the children are simple elements
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        return what(child) == found::child ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return none(child, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return none(child, text); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return none(child, help); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override { return none(child, keys); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override { return none(child, action); }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        ::VariantInit(focus);
        if (!alive())
            return RPC_E_DISCONNECTED;
        if (::GetFocus() != hwnd_)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = current() ? current() : CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        ::VariantInit(selection);
        if (!alive())
            return RPC_E_DISCONNECTED;
        if (!current())
            return S_FALSE;
        selection->vt = VT_I4;
        selection->lVal = current();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        const found f = what(child);
        if (f == found::nothing)
            return E_INVALIDARG;
        RECT r;
        if (f == found::self) {
            ::GetWindowRect(hwnd_, &r);
        } else {
            r = place(child.lVal);
            POINT at{r.left, r.top};
            ::ClientToScreen(hwnd_, &at);
            r = {at.x, at.y, at.x + r.right - r.left, at.y + r.bottom - r.top};
        }
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override
    {
        ::VariantInit(hit);
        if (!alive())
            return RPC_E_DISCONNECTED;
        RECT window;
        ::GetWindowRect(hwnd_, &window);
        if (x < window.left || x >= window.right || y < window.top || y >= window.bottom)
            return S_FALSE;
        POINT at{x, y};
        ::ScreenToClient(hwnd_, &at);
        hit->vt = VT_I4;
        hit->lVal = childat(at);
        return S_OK;
    }

protected:
    // What child names while the window lives: nothing, the object itself,
    // or one of its children.
    enum class found { nothing, self, child };
    virtual found what(const VARIANT& child) const = 0;
    // The child focused while the window has the keyboard's focus, and the
    // one selected (0 for none); a child's place in the window's client
    // area; the child at a point of it (CHILDID_SELF for none).
    virtual long current() const = 0;
    virtual RECT place(long child) const = 0;
    virtual long childat(POINT client) const = 0;

    bool alive() const
    {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return what(self) != found::nothing;
    }

    HWND hwnd_;

private:
    HRESULT none(const VARIANT& child, BSTR* out) const
    {
        *out = nullptr;
        return what(child) == found::nothing ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
    }
};

// WM_GETOBJECT of a window whose client object is an accessible T of it.
template <class T>
LRESULT answerobject(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    if (DWORD(lparam) != DWORD(OBJID_CLIENT))
        return ::DefWindowProcW(hwnd, WM_GETOBJECT, wparam, lparam);
    auto* object = new T(hwnd);
    const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, object);
    object->Release();
    return result;
}

// UTF-8 as a BSTR for a reader.
inline BSTR bstr(const std::string& utf8)
{
    const std::wstring w = wide(utf8);
    return ::SysAllocStringLen(w.data(), UINT(w.size()));
}
