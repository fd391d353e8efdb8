#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "qtwidgets.h"
#include "tmenuitem.h"

namespace {

// An item's key in Qt's own words: "Ctrl+Plus" is Qt's "Ctrl++", "Alt+PgDn"
// its "Alt+PgDown".
QKeySequence keyof(const std::string& shortcut)
{
    QString key = qstring(shortcut);
    const qsizetype last = key.lastIndexOf(QLatin1Char('+')) + 1;
    const QString name = key.mid(last);
    if (name == QLatin1String("Plus"))
        key = key.left(last) + QLatin1Char('+');
    else if (name == QLatin1String("Minus"))
        key = key.left(last) + QLatin1Char('-');
    else if (name == QLatin1String("PgDn"))
        key = key.left(last) + QLatin1String("PgDown");
    return QKeySequence::fromString(key, QKeySequence::PortableText);
}

}  // namespace

QAction* addmenuaction(QMenu* menu, const TMenuItem& item)
{
    QAction* action = menu->addAction(qstring(item.Caption));
    if (!item.ShortCut.empty()) {
        // shown after the caption, and told to screen readers as the item's
        // key, not as a part of its name; the form runs the key itself, so
        // the action never takes it (no widget of the menu has the focus)
        action->setShortcut(keyof(item.ShortCut));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}
