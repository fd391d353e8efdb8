/*
 * Keeps a label's size and its spoken name in step with its caption: setting the caption resizes
 * the label and rebuilds that name.
 */
#include "qtwidgets.h"

TLabel::TLabel(TForm& parent)
{
    attach<QLabel>(parent, impl_);
    impl_->autosize = true;
}

std::string TLabel::Caption() const
{
    return qt(*this)->text().toStdString();
}

void TLabel::Caption(const std::string& caption)
{
    QLabel* label = qt(*this);
    label->setText(qstring(caption));
    label->adjustSize();
    if (!impl_->accessiblename.empty())
        label->setAccessibleName(qstring(spokenlabel(impl_->accessiblename, caption)));
}
