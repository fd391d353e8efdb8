/*
 * Builds a new menu from the shown items at each call and waits in exec until it closes, then runs
 * the chosen item's OnClick.
 */
#include "tpopupmenu.h"

#include <QMenu>

#include "qtwidgets.h"

void TPopupMenu::Popup(const TControl& control, int x, int y)
{
    QWidget* widget = control.Impl().widget;
    // A scroll area's contents are placed from its viewport, inside any border.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    const std::vector<const TMenuItem*> shown = shownitems(Items);
    QMenu menu(widget);
    for (const TMenuItem* item : shown) {
        if (item->Caption == "-") {
            menu.addSeparator();
            continue;
        }
        QAction* action = addmenuaction(&menu, *item);
        action->setEnabled(item->Enabled);
        action->setCheckable(item->Checked);
        action->setChecked(item->Checked);
    }
    const QAction* chosen = menu.exec(widget->mapToGlobal(QPoint(x, y)));
    const QList<QAction*> actions = menu.actions();
    // Separators are actions too, so an action's place in the menu is its item's place in shown;
    // exec gives null when nothing was chosen.
    const auto index = actions.indexOf(chosen);
    if (chosen && index >= 0 && shown[std::size_t(index)]->OnClick)
        shown[std::size_t(index)]->OnClick();
}
