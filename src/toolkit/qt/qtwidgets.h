// The Qt widgets behind the toolkit layer: what the back end keeps for each
// control and form, and accessors for the back end and the window's tests.
#pragma once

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

#include "tbutton.h"
#include "tcheckbox.h"
#include "tcontrol.h"
#include "tfont.h"
#include "tform.h"
#include "tlabel.h"
#include "tmemo.h"
#include "tscrollbar.h"
#include "tstringgrid.h"

// A control's widget, a child of its form's widget.
struct TControl::impl {
    QPointer<QWidget> widget;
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

// Makes a new control's widget W(args..., form's client area) and keeps it
// in impl.
template <class W, class... Args>
W* attach(TForm& parent, std::unique_ptr<TControl::impl>& impl, Args&&... args)
{
    W* widget = new W(std::forward<Args>(args)..., parent.Impl().client);
    impl.reset(new TControl::impl{widget});
    widget->show();
    return widget;
}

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

inline QAbstractScrollArea* qt(const TStringGrid& c) { return qtwidget<QAbstractScrollArea>(c); }
inline QScrollBar* qt(const TScrollBar& c) { return qtwidget<QScrollBar>(c); }
inline QPlainTextEdit* qt(const TMemo& c) { return qtwidget<QPlainTextEdit>(c); }
inline QLabel* qt(const TLabel& c) { return qtwidget<QLabel>(c); }
inline QPushButton* qt(const TButton& c) { return qtwidget<QPushButton>(c); }
inline QCheckBox* qt(const TCheckBox& c) { return qtwidget<QCheckBox>(c); }
