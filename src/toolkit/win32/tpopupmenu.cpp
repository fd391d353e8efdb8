/*
 * Shows a menu at a point given in a control's client coordinates and runs the chosen item's
 * handler before returning. The native menu is built anew from the items at each call and
 * destroyed on leaving, also when a handler throws.
 */
#include "tpopupmenu.h"

#include <memory>
#include <type_traits>

#include "win32controls.h"

void TPopupMenu::Popup(const TControl& control, int x, int y)
{
    const std::vector<const TMenuItem*> shown = shownitems(Items);
    const std::unique_ptr<std::remove_pointer_t<HMENU>, decltype(&::DestroyMenu)> menu(::CreatePopupMenu(),
                                                                                       &::DestroyMenu);
    if (!menu)
        throw std::runtime_error("The menu could not be created");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TMenuItem& item = *shown[i];
        if (item.Caption == "-") {
            ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
            // A separator uses up its index too, so an id less 1 always indexes shown: for Open,
            // -, Exit the ids are 1 and 3.
            continue;
        }
        // the items' ids count from 1: TrackPopupMenu gives 0 for none
        const UINT flags = MF_STRING | (item.Enabled ? 0 : MF_GRAYED) | (item.Checked ? MF_CHECKED : 0);
        ::AppendMenuW(menu.get(), flags, i + 1, wide(menulabel(item)).c_str());
    }
    HWND h = hwnd(control);
    POINT at{x, y};
    ::ClientToScreen(h, &at);
    const int chosen = ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                        at.y, 0, ::GetAncestor(h, GA_ROOT), nullptr);
    if (chosen > 0 && std::size_t(chosen) <= shown.size() && shown[std::size_t(chosen) - 1]->OnClick)
        shown[std::size_t(chosen) - 1]->OnClick();
}
