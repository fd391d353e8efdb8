/*
 * Sets up a text box that wraps long lines at its own width and offers its text line by line.
 * TLines stores nothing itself; it works directly on the editor's document.
 */
#include "tmemo.h"

#include <QTextBlock>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::TLines::Clear()
{
    edit_.clear();
}

void TMemo::TLines::Add(const QString& line)
{
    edit_.appendPlainText(line);
}

int TMemo::TLines::Count() const
{
    // An empty document still has one block, which would otherwise count as a line.
    return edit_.document()->isEmpty() ? 0 : edit_.document()->blockCount();
}

QString TMemo::TLines::operator[](int index) const
{
    return edit_.document()->findBlockByNumber(index).text();
}
