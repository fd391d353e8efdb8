// A multi-line text box whose lines the program clears and appends to.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent);

    // The memo's text, one entry a line.
    class TLines {
    public:
        explicit TLines(QPlainTextEdit& edit) : edit_(edit) {}
        void Clear();
        void Add(const QString& line);
        int Count() const;
        QString operator[](int index) const;

    private:
        QPlainTextEdit& edit_;
    };

    TLines Lines{*this};
};
