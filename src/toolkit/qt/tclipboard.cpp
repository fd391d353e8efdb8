#include "tclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "qtwidgets.h"

TClipboard Clipboard;

std::string TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void TClipboard::AsText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qstring(text));
}
