#include "tmainmenu.h"

#include <algorithm>

#include "win32controls.h"

struct TMainMenu::impl {
    TForm& form;
    HMENU bar = nullptr;
    std::vector<std::pair<HMENU, TMenuItem*>> menus;  // each menu (of the bar, or within a menu) and its item
    std::vector<const TMenuItem*> commands;           // the item of command id firstid + k
};

namespace {

// The command ids of the menus' items: apart from the ids of the controls
// and from IDOK and IDCANCEL, which the dialog manager sends the form for
// Enter and Escape.
constexpr UINT firstid = 0x4000;

// The id of an item without items, or of a line: 0.
UINT idof(const TMainMenu::impl& m, const TMenuItem* item)
{
    const auto at = std::find(m.commands.begin(), m.commands.end(), item);
    return at == m.commands.end() ? 0 : firstid + UINT(at - m.commands.begin());
}

HMENU popupof(const TMainMenu::impl& m, const TMenuItem* item)
{
    for (const auto& [handle, menu] : m.menus)
        if (menu == item)
            return handle;
    return nullptr;
}

// A menu's popup with an id for each item and a popup for each menu within.
HMENU makepopup(TMainMenu::impl& m, TMenuItem& menu)
{
    HMENU popup = ::CreatePopupMenu();
    if (!popup)
        throw std::runtime_error("The menu could not be created");
    m.menus.emplace_back(popup, &menu);
    for (TMenuItem& item : menu.Items) {
        if (item.Caption == "-")
            continue;
        if (item.Items.empty())
            m.commands.push_back(&item);
        else
            makepopup(m, item);
    }
    return popup;
}

// The popup's entries as its items are now: the shown ones, each with its
// state (greyed, checked, a radio item's round mark); the popups within are
// taken out and put back, not destroyed.
void fillpopup(const TMainMenu::impl& m, HMENU popup, const TMenuItem& menu)
{
    while (::GetMenuItemCount(popup) > 0)
        ::RemoveMenu(popup, 0, MF_BYPOSITION);
    for (const TMenuItem* item : shownitems(menu.Items)) {
        if (item->Caption == "-") {
            ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring label = wide(menulabel(*item));
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
        mii.fType = MFT_STRING | (item->Radio ? MFT_RADIOCHECK : 0);
        mii.fState = (item->Enabled ? MFS_ENABLED : MFS_GRAYED) | (item->Checked ? MFS_CHECKED : MFS_UNCHECKED);
        mii.dwTypeData = const_cast<wchar_t*>(label.c_str());
        mii.wID = idof(m, item);
        mii.hSubMenu = item->Items.empty() ? nullptr : popupof(m, item);
        ::InsertMenuItemW(popup, UINT(::GetMenuItemCount(popup)), TRUE, &mii);
    }
}

}  // namespace

TMainMenu::TMainMenu(TForm& form, std::vector<TMenuItem> items)
    : Items(std::move(items)), impl_(new impl{form, nullptr, {}, {}})
{
    impl& m = *impl_;
    m.bar = ::CreateMenu();
    if (!m.bar)
        throw std::runtime_error("The menu could not be created");
    try {
        for (TMenuItem& menu : Items) {
            HMENU popup = makepopup(m, menu);
            if (!::AppendMenuW(m.bar, MF_POPUP | MF_STRING, UINT_PTR(popup), wide(menu.Caption).c_str())) {
                ::DestroyMenu(popup);
                throw std::runtime_error("The menu could not be created");
            }
        }
        for (const auto& [handle, menu] : m.menus)
            fillpopup(m, handle, *menu);
    } catch (...) {
        ::DestroyMenu(m.bar);
        throw;
    }
    // the client area keeps its size: the window grows by the bar's height
    const int width = form.ClientWidth(), height = form.ClientHeight();
    ::SetMenu(hwnd(form), m.bar);
    form.ClientSize(width, height);

    form.Impl().menucommand = [this](UINT id) {
        if (id >= firstid && id - firstid < impl_->commands.size() && impl_->commands[id - firstid]->OnClick)
            impl_->commands[id - firstid]->OnClick();
    };
    form.Impl().menuopen = [this](HMENU popup) {
        for (const auto& [handle, menu] : impl_->menus) {
            if (handle != popup)
                continue;
            if (menu->OnClick)
                menu->OnClick();
            fillpopup(*impl_, handle, *menu);
        }
    };
}

TMainMenu::~TMainMenu()
{
    TForm::impl& f = impl_->form.Impl();
    f.menucommand = nullptr;
    f.menuopen = nullptr;
    if (::IsWindow(f.hwnd) && ::GetMenu(f.hwnd) == impl_->bar) {
        const int width = impl_->form.ClientWidth(), height = impl_->form.ClientHeight();
        ::SetMenu(f.hwnd, nullptr);
        impl_->form.ClientSize(width, height);
    }
    // its menus go with it, each on its own; a window destroyed before has
    // taken them along
    if (::IsMenu(impl_->bar)) {
        for (const auto& [handle, menu] : impl_->menus)
            for (int k = ::GetMenuItemCount(handle) - 1; k >= 0; --k)
                if (::GetSubMenu(handle, k))
                    ::RemoveMenu(handle, UINT(k), MF_BYPOSITION);
        while (::GetMenuItemCount(impl_->bar) > 0)
            ::RemoveMenu(impl_->bar, 0, MF_BYPOSITION);
        for (const auto& [handle, menu] : impl_->menus)
            ::DestroyMenu(handle);
        ::DestroyMenu(impl_->bar);
    }
}
