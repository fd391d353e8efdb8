/*
 * Reads and writes the clipboard's text as UTF-8, whole or cut to a number of bytes.
 */
#include "tclipboard.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>

#include "qtwidgets.h"

TClipboard Clipboard;

std::string TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

std::string TClipboard::AsTextUpTo(std::size_t most) const
{
    const QString text = QGuiApplication::clipboard()->text();
    // a character takes one byte of UTF-8 or more: no more characters than bytes
    const auto characters = qsizetype(std::min<std::size_t>(most, std::size_t(text.size())));
    std::string bytes = QStringView(text).left(characters).toUtf8().toStdString();
    // Longer characters can still overshoot: three of two bytes each with a limit of 3 make 6
    // bytes, cut inside the second character.
    if (bytes.size() > most)
        bytes.resize(most);
    return bytes;
}

void TClipboard::AsText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qstring(text));
}
