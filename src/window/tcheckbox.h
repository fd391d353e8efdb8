// A check box that the program reads.
#pragma once

#include <QCheckBox>

class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget* parent) : QCheckBox(parent) {}

    QString Caption() const { return text(); }
    void Caption(const QString& caption) { setText(caption); }

    bool Checked() const { return isChecked(); }
    // Setting it from the program emits Qt's toggled if the state changes, but not clicked, which
    // needs a click.
    void Checked(bool checked) { setChecked(checked); }
};
