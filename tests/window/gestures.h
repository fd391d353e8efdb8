// Plays short gesture scripts on a grid's viewport with real events, e.g.
// "pL 1,1; m 3,2; rL 3,2" (press left on cell 1,1, move to 3,2, release).
//   pL pR pM <at>   press a button          rL rR rM <at>   release it
//   pL <at> shift   a press with Shift held (and so the others)
//   m <at>          move the pointer        dL <at>         double-click left
//   k <key>         a key: Left, Right, Up, Down, PageUp, PageDown, Home,
//                   End, each also as ctrl+<key>, shift+<key> or
//                   ctrl+shift+<key>
//   w <delta>       the wheel, 120 a notch, negative towards the user
//   ?               calls probe (e.g. to note the current cell)
// dL goes through the window, like the platform's events; the others are
// sent to the viewport. <at> is a cell "c,r" (its middle), "@x,y" (viewport
// pixels), "empty" (a point right of the last column) or "cut" (the column
// cut off at the right edge, in row 0).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "qtwidgets.h"
#include "tstringgrid.h"

inline QPoint cellpoint(const TStringGrid& grid, int col, int row)
{
    const int pitch = grid.State().Pitch();
    return QPoint((col - grid.LeftCol()) * pitch + pitch / 2, (row - grid.TopRow()) * pitch + pitch / 2);
}

inline QPoint gesturepoint(const TStringGrid& grid, const QString& at)
{
    const int pitch = grid.State().Pitch();
    if (at == QLatin1String("empty"))
        return QPoint((grid.ColCount() - grid.LeftCol()) * pitch + 8, 5);
    if (at == QLatin1String("cut"))
        return QPoint((qt(grid)->viewport()->width() + 1) / pitch * pitch + 2, 7);
    const bool pixels = at.startsWith(QLatin1Char('@'));
    const QStringList xy = at.mid(pixels ? 1 : 0).split(QLatin1Char(','));
    const int x = xy.value(0).toInt(), y = xy.value(1).toInt();
    return pixels ? QPoint(x, y) : cellpoint(grid, x, y);
}

inline Qt::Key gesturekey(const QString& name)
{
    static const QMap<QString, Qt::Key> keys = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},       {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},
        {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
    };
    return keys.value(name, Qt::Key_unknown);
}

inline void wheel(QWidget* viewport, QPoint at, int delta)
{
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

inline void play(TStringGrid& grid, const QString& script, const std::function<void()>& probe = {})
{
    QWidget* viewport = qt(grid)->viewport();
    QPoint last(7, 7);
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList word = step.trimmed().split(QLatin1Char(' '));
        const QString op = word.value(0), arg = word.value(1);
        const Qt::KeyboardModifiers held = word.value(2) == QLatin1String("shift") ? Qt::ShiftModifier : Qt::NoModifier;
        const Qt::MouseButton button = op.endsWith(QLatin1Char('L'))   ? Qt::LeftButton
                                       : op.endsWith(QLatin1Char('R')) ? Qt::RightButton
                                                                       : Qt::MiddleButton;
        if (op.startsWith(QLatin1Char('p')))
            QTest::mousePress(viewport, button, held, last = gesturepoint(grid, arg));
        else if (op.startsWith(QLatin1Char('r')))
            QTest::mouseRelease(viewport, button, held, last = gesturepoint(grid, arg));
        else if (op == QLatin1String("m"))
            QTest::mouseMove(viewport, last = gesturepoint(grid, arg));
        else if (op == QLatin1String("dL")) {
            // through the window, which turns the second press into a
            // double-click event as a real one does
            last = gesturepoint(grid, arg);
            QWidget* window = qt(grid)->window();
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, held, viewport->mapTo(window, last));
        } else if (op == QLatin1String("k")) {
            Qt::KeyboardModifiers modifiers;
            QString name = arg;
            if (name.startsWith(QLatin1String("ctrl+"))) {
                modifiers |= Qt::ControlModifier;
                name = name.mid(5);
            }
            if (name.startsWith(QLatin1String("shift+"))) {
                modifiers |= Qt::ShiftModifier;
                name = name.mid(6);
            }
            QTest::keyClick(qt(grid), gesturekey(name), modifiers);
        } else if (op == QLatin1String("w"))
            wheel(viewport, last, arg.toInt());
        else if (op == QLatin1String("?") && probe)
            probe();
        else
            QFAIL(qPrintable(QStringLiteral("unknown gesture ") + step));
    }
}
