/*
 * Wraps a Qt push button: its caption passes as UTF-8, and a click runs the current OnClick inside
 * Application.Handle.
 */
#include "qtwidgets.h"
#include "tapplication.h"

TButton::TButton(TForm& parent)
{
    QPushButton* button = attach<QPushButton>(parent, impl_);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Application.Handle(OnClick); });
}

std::string TButton::Caption() const
{
    return qt(*this)->text().toStdString();
}

void TButton::Caption(const std::string& caption)
{
    qt(*this)->setText(qstring(caption));
}
