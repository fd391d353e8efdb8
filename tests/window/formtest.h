// What the window's tests share: a shown Form1, map files built in a fresh
// folder, the user's ways to load, save and pick a map, and what the window
// shows.
#pragma once

#include <QMenu>
#include <QTest>

#include <memory>

#include "ds1builder.h"
#include "modals.h"
#include "samecells.h"
#include "tempdir.h"
#include "qtwidgets.h"
#include "tform1.h"

// Text of the toolkit layer (UTF-8) as a QString.
inline QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::unique_ptr<TForm1> showform()
{
    auto form = std::make_unique<TForm1>();
    form->Show();
    if (!QTest::qWaitForWindowExposed(qt(*form)))
        qWarning("Form1 was not exposed");
    return form;
}

// The client area's place in the window: under the menu bar and the tool
// bar, above the status bar, left of the palette.
inline QRect clientplace(const TForm& form)
{
    return QRect(qtclient(form)->mapTo(qt(form), QPoint(0, 0)), qtclient(form)->size());
}

// What the window is larger by than its client area: the bars above and
// under it, the palette at its right while it shows.
inline QSize framing(const TForm& form)
{
    return qt(form)->size() - clientplace(form).size();
}

// Gives a widget the focus in its active window, as a click on it does.
inline void focus(QWidget* widget)
{
    widget->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(widget->window()));
    widget->setFocus();
    QVERIFY(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
}

inline QString file(const tempdir& dir, const std::string& name, const ds1builder& b)
{
    writefile(dir / name, b.build());
    return QString::fromStdString(dir / name);
}

// Clicks the button; the modal windows that follow are answered by m.
inline QStringList click(const TButton& button, modals& m)
{
    m.run([&button] { QTest::mouseClick(qt(button), Qt::LeftButton); });
    return m.failures();
}

// Load through the open dialog, expecting no error.
inline QStringList load(TForm1& form, const QString& path)
{
    modals m;
    m.type(path);
    return click(*form.Button1, m);
}

// A key with its modifiers ("ctrl+shift+Z", "alt+PageDown", "Delete",
// "F2", "Return", "Escape", "Tab") to the focused widget, as the keyboard
// sends it.
inline void key(const QString& keys)
{
    Qt::KeyboardModifiers modifiers;
    if (keys.contains(QLatin1String("ctrl+")))
        modifiers |= Qt::ControlModifier;
    if (keys.contains(QLatin1String("shift+")))
        modifiers |= Qt::ShiftModifier;
    if (keys.contains(QLatin1String("alt+")))
        modifiers |= Qt::AltModifier;
    const QString name = keys.section(QLatin1Char('+'), -1);
    static const QMap<QString, Qt::Key> named = {
        // clang-format off
        {"Delete", Qt::Key_Delete}, {"F1", Qt::Key_F1},         {"F2", Qt::Key_F2}, {"F3", Qt::Key_F3},
        {"F10", Qt::Key_F10},       {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
        {"Tab", Qt::Key_Tab},       {"Down", Qt::Key_Down},     {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown},
    };
    // clang-format on
    const Qt::Key k =
        name.size() == 1 ? Qt::Key(Qt::Key_A + (name[0].unicode() - u'A')) : named.value(name, Qt::Key_unknown);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the focus");
    QTest::keyClick(focused, k, modifiers);
}

// The entries of a menu of the menu bar as they read (modals::menu's
// entries).
inline QStringList entries(const QMenu* menu)
{
    QStringList shown;
    for (const QAction* a : menu->actions()) {
        QString entry = a->isSeparator() ? QStringLiteral("-") : modals::entrytext(a);
        if (!a->isSeparator() && !a->isEnabled())
            entry += QLatin1String(" (off)");
        if (a->isChecked())
            entry += QLatin1String(" (on)");
        shown << entry;
    }
    return shown;
}

// A command of the menu bar chosen with the keyboard, as a user does: Alt
// with the menu's letter opens the menu (its entries go to shown), the
// arrows go to the entry that starts with entry, Enter chooses it (an empty
// entry: Escape closes the menu). The modal windows that follow are
// answered by m.
inline QStringList choose(TForm1& form, QChar menu, const QString& entry, modals& m, QStringList* shown = nullptr)
{
    QStringList failures;
    // the keys go to the active window, as the window a user works in is
    if (!qt(form)->isActiveWindow()) {
        qt(form)->activateWindow();
        if (!QTest::qWaitForWindowActive(qt(form)))
            failures << QStringLiteral("Form1 is not the active window");
    }
    m.run([&] {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : qt(form);
        QTest::keyClick(to, Qt::Key(Qt::Key_A + (menu.toUpper().unicode() - u'A')), Qt::AltModifier);
        // the menu opens at once, not modal
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup) {
            failures << QStringLiteral("no menu opened by Alt+%1").arg(menu);
            return;
        }
        if (shown)
            *shown = entries(popup);
        auto at = [popup, &entry] {
            return popup->activeAction() && modals::readable(popup->activeAction()->text()).startsWith(entry);
        };
        for (int i = 0; !entry.isEmpty() && i < popup->actions().size() && !at(); ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        if (entry.isEmpty() || !at()) {
            if (!entry.isEmpty())
                failures << QStringLiteral("no entry \"%1\" to choose").arg(entry);
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(popup, Qt::Key_Return);
    });
    return failures + m.failures();
}

// Moves the selector to n with the keyboard: End, then Left.
inline void selectmap(TForm1& form, int n)
{
    QScrollBar* bar = qt(*form.ScrollBar1);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    for (int i = form.ScrollBar1->Max(); i > n; --i)
        QTest::keyClick(bar, Qt::Key_Left);
}

// The grid's texts, one line a row.
inline QString gridtext(const TStringGrid& grid)
{
    QString text;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            const QString cell = qs(grid.Cells(c, r));
            text += cell.isEmpty() ? QStringLiteral("_") : cell;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// What the window shows: selector, grid, summary, inspector.
inline QString view(const TForm1& form)
{
    QString v = QStringLiteral("map %1 of %2-%3 (%4)|%5x%6|%7|%8|")
                    .arg(form.ScrollBar1->Position())
                    .arg(form.ScrollBar1->Min())
                    .arg(form.ScrollBar1->Max())
                    .arg(qs(form.Label21->Caption()))
                    .arg(form.map->ColCount())
                    .arg(form.map->RowCount())
                    .arg(gridtext(*form.map), qt(*form.Memo2)->toPlainText());
    for (const TLabel* l : {form.Label4.get(), form.Label5.get(), form.Label1.get(), form.Label2.get(),
                            form.Label3.get(), form.Label13.get()})
        v += qs(l->Caption()) + QLatin1Char(' ');
    return v;
}

// Three maps of 10 x 8 cells, no two cells alike.
inline ds1builder sample()
{
    ds1builder b;
    b.xsize = 9;
    b.ysize = 7;
    b.objmaps = 1;
    b.names = {"floor", "wall"};
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(1 + (L * 80 + y * 10 + x + k * 37) % 250); };
    return b;
}

// Form1 shown and active with sample() loaded from dir, as "sample.ds1",
// whose path goes to path.
inline void showsample(std::unique_ptr<TForm1>& form, const tempdir& dir, QString& path)
{
    form = showform();
    QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
    path = file(dir, "sample.ds1", sample());
    QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
}

// The inspector: "X: c Y: r p1 p2 p3 p4".
inline QString inspector(const TForm1& form)
{
    QStringList parts;
    for (const TLabel* l : {form.Label4.get(), form.Label5.get(), form.Label1.get(), form.Label2.get(),
                            form.Label3.get(), form.Label13.get()})
        parts << qs(l->Caption());
    return parts.join(QLatin1Char(' '));
}

inline QString inspector(const ds1t& ds1, int map, QPoint cell)
{
    const cellt& c = ds1.cell(map, cell.x(), cell.y());
    return QStringLiteral("X: %1 Y: %2 %3 %4 %5 %6")
        .arg(cell.x())
        .arg(cell.y())
        .arg(c.props[0])
        .arg(c.props[1])
        .arg(c.props[2])
        .arg(c.props[3]);
}
