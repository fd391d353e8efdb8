// A label that sizes itself to its caption.
#pragma once

#include <QLabel>

class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent) : QLabel(parent) {}

    QString Caption() const { return text(); }
    void Caption(const QString& caption)
    {
        setText(caption);
        adjustSize();
    }
};
