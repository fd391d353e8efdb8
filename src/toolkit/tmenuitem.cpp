/*
 * Filters a list of items for display and forms their labels; the pointers returned point into the
 * caller's vector, so they hold only while it is unchanged.
 */
#include "tmenuitem.h"

namespace {

bool isline(const TMenuItem* item)
{
    return item->Caption == "-";
}

}  // namespace

std::vector<const TMenuItem*> shownitems(const std::vector<TMenuItem>& items)
{
    std::vector<const TMenuItem*> shown;
    for (const TMenuItem& item : items)
        if (item.Visible && (!isline(&item) || (!shown.empty() && !isline(shown.back()))))
            shown.push_back(&item);
    // One pop suffices: the loop never puts two lines together.
    if (!shown.empty() && isline(shown.back()))
        shown.pop_back();
    return shown;
}

std::string menulabel(const TMenuItem& item)
{
    return item.ShortCut.empty() ? item.Caption : item.Caption + "\t" + item.ShortCut;
}
