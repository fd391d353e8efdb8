// The Qt widgets behind the toolkit layer: what the back end keeps for each
// control and form, and accessors for the back end and the window's tests.
#pragma once

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>

#include "anchoring.h"
#include "tbutton.h"
#include "tcheckbox.h"
#include "tchecklist.h"
#include "tcontrol.h"
#include "tfont.h"
#include "tform.h"
#include "tlabel.h"
#include "tlistbox.h"
#include "tmemo.h"
#include "tpixelbox.h"
#include "tscrollbar.h"
#include "tstringgrid.h"

// A control's widget, a child of its form's client area, and its place.
struct TControl::impl {
    QPointer<QWidget> widget;
    std::string accessiblename;  // what a screen reader calls it
    placing place;
    bool placed = false;    // SetBounds gave it a place
    bool autosize = false;  // it sizes itself: anchors only move it
    bool docked = false;    // at the form's right edge (TForm::DockRight)
};

// A form's top-level widget, and its client area: the widget under the
// menu bar that holds the controls (the whole window without a menu bar).
struct TForm::impl {
    std::unique_ptr<QWidget> widget;
    QWidget* client = nullptr;
};

inline QString qstring(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QFont qtfont(const TFont& font);

// The control of a widget made by attach, or null.
TControl::impl* controlof(const QWidget* widget);
void keepcontrol(QWidget* widget, TControl::impl* control);

// Makes a new control's widget W(args..., form's client area) and keeps it
// in impl.
template <class W, class... Args>
W* attach(TForm& parent, std::unique_ptr<TControl::impl>& impl, Args&&... args)
{
    W* widget = new W(std::forward<Args>(args)..., parent.Impl().client);
    impl = std::make_unique<TControl::impl>();
    impl->widget = widget;
    keepcontrol(widget, impl.get());
    widget->show();
    return widget;
}

// The size of a form's client area, also while its window is hidden and
// not laid out yet.
QSize clientsize(const QWidget* client);

// A bar of the form above its client area (top: under the menu bar) or
// under it: added, taken off, shown or hidden, the client area keeping its
// size (the window grows or shrinks by the bar).
void addformbar(TForm& form, QWidget* bar, bool top);
void removeformbar(TForm& form, QWidget* bar);
void showformbar(TForm& form, QWidget* bar, bool on);
// The control docked at the right edge shown or hidden, the client area
// keeping its size (the window wider or narrower by it).
void showdocked(QWidget* widget, bool on);

// Places a form's controls by their anchors in its client area as it is
// (the widget that holds them).
void placecontrols(QWidget* client);

// Screen readers (gridaccess.cpp): the grids' tables, made known to Qt's
// accessibility once; and what a grid tells them after its changes (with
// focus, the current cell's focus whether it moved or not).
void installgridaccess();
void tellgridnews(QAbstractScrollArea* view, TStringGrid& grid, bool focus);
// The grid whose widget object is, or null.
TStringGrid* gridof(QObject* object);
// The check lists' lists of check boxes, the same (checklistaccess.cpp);
// what a list tells them after its changes; the list whose widget object
// is.
class checklistview;
void installchecklistaccess();
void tellchecklist(checklistview* view, TCheckList& list);
TCheckList* checklistof(QObject* object);

// A menu's action for an item: its caption, and its key as the action's
// shortcut (menuaction.cpp).
class QAction;
class QMenu;
struct TMenuItem;
QAction* addmenuaction(QMenu* menu, const TMenuItem& item);

// The form's window, and its client area.
inline QWidget* qt(const TForm& form)
{
    return form.Impl().widget.get();
}

inline QWidget* qtclient(const TForm& form)
{
    return form.Impl().client;
}

template <class W>
W* qtwidget(const TControl& control)
{
    return static_cast<W*>(control.Impl().widget.data());
}

// clang-format off
inline QAbstractScrollArea* qt(const TStringGrid& c) { return qtwidget<QAbstractScrollArea>(c); }
inline QScrollBar* qt(const TScrollBar& c) { return qtwidget<QScrollBar>(c); }
inline QPlainTextEdit* qt(const TMemo& c) { return qtwidget<QPlainTextEdit>(c); }
inline QLabel* qt(const TLabel& c) { return qtwidget<QLabel>(c); }
inline QPushButton* qt(const TButton& c) { return qtwidget<QPushButton>(c); }
inline QCheckBox* qt(const TCheckBox& c) { return qtwidget<QCheckBox>(c); }
inline QAbstractItemView* qt(const TListBox& c) { return qtwidget<QAbstractItemView>(c); }
inline QAbstractScrollArea* qt(const TCheckList& c) { return qtwidget<QAbstractScrollArea>(c); }
inline QWidget* qt(const TPixelBox& c) { return qtwidget<QWidget>(c); }

// clang-format on