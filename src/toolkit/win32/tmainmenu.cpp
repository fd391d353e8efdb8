#include "tmainmenu.h"

#include "win32controls.h"

struct TMainMenu::impl {
    TForm& form;
    HMENU bar = nullptr;
    std::vector<std::pair<HMENU, TMenuItem*>> menus;  // each menu of the bar and its item
    std::vector<const TMenuItem*> commands;           // the item of command id firstid + k
};

namespace {

// The command ids of the menus' items: apart from the ids of the controls
// and from IDOK and IDCANCEL, which the dialog manager sends the form for
// Enter and Escape.
constexpr UINT firstid = 0x4000;

// An item's state in its menu, by position.
void showstate(HMENU menu, UINT position, const TMenuItem& item)
{
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STATE;
    mii.fState = (item.Enabled ? MFS_ENABLED : MFS_GRAYED) | (item.Checked ? MFS_CHECKED : MFS_UNCHECKED);
    ::SetMenuItemInfoW(menu, position, TRUE, &mii);
}

}  // namespace

TMainMenu::TMainMenu(TForm& form, std::vector<TMenuItem> items)
    : Items(std::move(items)), impl_(new impl{form, nullptr, {}, {}})
{
    impl& m = *impl_;
    m.bar = ::CreateMenu();
    if (!m.bar)
        throw std::runtime_error("The menu could not be created");
    for (TMenuItem& menu : Items) {
        HMENU popup = ::CreatePopupMenu();
        if (!popup || !::AppendMenuW(m.bar, MF_POPUP | MF_STRING, UINT_PTR(popup), wide(menu.Caption).c_str())) {
            if (popup)
                ::DestroyMenu(popup);
            ::DestroyMenu(m.bar);
            throw std::runtime_error("The menu could not be created");
        }
        m.menus.emplace_back(popup, &menu);
        for (const TMenuItem* item : shownitems(menu.Items)) {
            if (item->Caption == "-") {
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            m.commands.push_back(item);
            ::AppendMenuW(popup, MF_STRING, firstid + m.commands.size() - 1, wide(menulabel(*item)).c_str());
        }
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
            UINT position = 0;
            for (const TMenuItem* item : shownitems(menu->Items)) {
                if (item->Caption != "-")
                    showstate(handle, position, *item);
                ++position;
            }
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
    // its menus go with it; a window destroyed before has taken them along
    if (::IsMenu(impl_->bar))
        ::DestroyMenu(impl_->bar);
}
