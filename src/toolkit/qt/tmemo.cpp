/*
 * Backs the memo's lines with a plain text edit that wraps to its width, so it scrolls only
 * vertically. A line here is a text block: one wrapped over three rows still counts once.
 */
#include <QTextBlock>

#include "qtwidgets.h"

TMemo::TMemo(TForm& parent)
{
    QPlainTextEdit* edit = attach<QPlainTextEdit>(parent, impl_);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::TLines::Clear()
{
    qt(memo_)->clear();
}

void TMemo::TLines::Add(const std::string& line)
{
    qt(memo_)->appendPlainText(qstring(line));
}

int TMemo::TLines::Count() const
{
    const QTextDocument* document = qt(memo_)->document();
    // An empty document still has one block, hence the explicit 0.
    return document->isEmpty() ? 0 : document->blockCount();
}

std::string TMemo::TLines::operator[](int index) const
{
    return qt(memo_)->document()->findBlockByNumber(index).text().toStdString();
}
