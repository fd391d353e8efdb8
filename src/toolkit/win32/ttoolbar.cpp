#include "ttoolbar.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tapplication.h"
#include "toolimage.h"
#include "win32controls.h"

struct TToolBar::impl {
    TForm& form;
    HWND bar = nullptr;
    HIMAGELIST images = nullptr;
    int dpi = 0;  // of the images
    std::vector<std::wstring> hints;
};

namespace {

// The buttons' command ids, apart from the menus' and the controls'.
constexpr UINT firstid = 0x3000;

// The image list of the buttons' icons at the size that suits dpi.
HIMAGELIST makeimages(const std::vector<TToolButton>& buttons, int dpi)
{
    const int size = scaled(16, dpi);
    HIMAGELIST list = ::ImageList_Create(size, size, ILC_COLOR32, int(buttons.size()), 0);
    if (!list)
        return nullptr;
    for (const TToolButton& b : buttons) {
        HBITMAP bitmap = iconbitmap(b.Images, size);
        if (!bitmap || ::ImageList_Add(list, bitmap, nullptr) < 0) {
            // a blank square keeps the images in step with the buttons
            HBITMAP blank = iconbitmap({}, size);
            ::ImageList_Add(list, blank, nullptr);
            if (blank)
                ::DeleteObject(blank);
        }
        if (bitmap)
            ::DeleteObject(bitmap);
    }
    return list;
}

}  // namespace

TToolBar::TToolBar(TForm& form, std::vector<TToolButton> buttons)
    : Buttons(std::move(buttons)), impl_(new impl{form, nullptr, nullptr, 0, {}})
{
    usecommoncontrols();
    HWND parent = hwnd(form);
    // across the top of the window's client area, flat, with tooltips; the
    // buttons' texts are their names, which screen readers read and which
    // mixed buttons do not show
    impl_->bar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP |
                                       CCS_NODIVIDER,
                                   0, 0, 0, 0, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!impl_->bar)
        throw std::runtime_error("The window could not be created");
    HWND bar = impl_->bar;
    ::SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    impl_->dpi = form.Impl().dpi;
    impl_->images = makeimages(Buttons, impl_->dpi);
    ::SendMessageW(bar, TB_SETIMAGELIST, 0, LPARAM(impl_->images));
    std::vector<std::wstring> names;
    for (const TToolButton& b : Buttons) {
        names.push_back(wide(b.Caption));
        impl_->hints.push_back(wide(b.Hint));
    }
    std::vector<TBBUTTON> tb(Buttons.size());
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        tb[i].iBitmap = int(i);
        tb[i].idCommand = int(firstid + i);
        tb[i].fsState = TBSTATE_ENABLED | (Buttons[i].Down ? TBSTATE_CHECKED : 0);
        tb[i].fsStyle = BTNS_BUTTON | BTNS_CHECK;
        tb[i].iString = INT_PTR(names[i].c_str());
    }
    ::SendMessageW(bar, TB_ADDBUTTONSW, WPARAM(tb.size()), LPARAM(tb.data()));
    ::SendMessageW(bar, TB_AUTOSIZE, 0, 0);

    TForm::impl& f = form.Impl();
    f.toolcommand = [this](UINT id) {
        if (id < firstid || id - firstid >= Buttons.size())
            return;
        // the button shows what the program says, not the click's toggle
        Update();
        if (Buttons[id - firstid].OnClick)
            Buttons[id - firstid].OnClick();
    };
    f.barnotify = [this](NMHDR* header) -> LRESULT {
        // a button's tooltip: its hint
        if (header->code == TTN_GETDISPINFOW && header->idFrom >= firstid &&
            header->idFrom - firstid < impl_->hints.size()) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
            info->lpszText = const_cast<wchar_t*>(impl_->hints[header->idFrom - firstid].c_str());
            info->hinst = nullptr;
        }
        return 0;
    };
    f.toolsize = [this] {
        // the icons at a new DPI, the bar across the window
        TForm::impl& fi = impl_->form.Impl();
        if (fi.dpi != impl_->dpi) {
            HIMAGELIST fresh = makeimages(Buttons, fi.dpi);
            if (fresh) {
                ::SendMessageW(impl_->bar, TB_SETIMAGELIST, 0, LPARAM(fresh));
                if (impl_->images)
                    ::ImageList_Destroy(impl_->images);
                impl_->images = fresh;
                impl_->dpi = fi.dpi;
                ::SendMessageW(impl_->bar, TB_SETBUTTONSIZE, 0, 0);
            }
        }
        ::SendMessageW(impl_->bar, TB_AUTOSIZE, 0, 0);
    };
    changebars(form, [&] { f.toolbar = bar; });
}

TToolBar::~TToolBar()
{
    TForm::impl& f = impl_->form.Impl();
    f.toolcommand = nullptr;
    f.barnotify = nullptr;
    f.toolsize = nullptr;
    if (::IsWindow(f.hwnd) && f.toolbar == impl_->bar)
        changebars(impl_->form, [&] {
            f.toolbar = nullptr;
            ::DestroyWindow(impl_->bar);
        });
    if (impl_->images)
        ::ImageList_Destroy(impl_->images);
}

void TToolBar::Update()
{
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        ::SendMessageW(impl_->bar, TB_CHECKBUTTON, WPARAM(firstid + i), MAKELPARAM(Buttons[i].Down ? TRUE : FALSE, 0));
}
