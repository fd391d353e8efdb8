/*
 * Wraps a Qt check box; caption and checked state live in the widget alone, so each read asks Qt.
 */
#include "qtwidgets.h"

TCheckBox::TCheckBox(TForm& parent)
{
    attach<QCheckBox>(parent, impl_);
}

std::string TCheckBox::Caption() const
{
    return qt(*this)->text().toStdString();
}

void TCheckBox::Caption(const std::string& caption)
{
    qt(*this)->setText(qstring(caption));
}

bool TCheckBox::Checked() const
{
    return qt(*this)->isChecked();
}

void TCheckBox::Checked(bool checked)
{
    qt(*this)->setChecked(checked);
}
