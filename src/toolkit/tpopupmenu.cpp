/*
 * Picks a popup menu's visible entries, as pointers into Items, and builds their texts, doubling
 * each ampersand so that it shows as itself.
 */
#include "tpopupmenu.h"

namespace {

bool isline(const TMenuItem* item)
{
    return item->Caption == "-";
}

}  // namespace

std::vector<const TMenuItem*> TPopupMenu::Shown() const
{
    std::vector<const TMenuItem*> shown;
    for (const TMenuItem& item : Items)
        if (!isline(&item) || (!shown.empty() && !isline(shown.back())))
            shown.push_back(&item);
    // Only one line can be last, since the loop never adds two in a row.
    if (!shown.empty() && isline(shown.back()))
        shown.pop_back();
    return shown;
}

std::string TPopupMenu::Label(const TMenuItem& item)
{
    std::string label;
    for (char c : item.Caption)
        label += c == '&' ? std::string("&&") : std::string(1, c);
    if (!item.ShortCut.empty())
        label += "\t" + item.ShortCut;
    return label;
}
