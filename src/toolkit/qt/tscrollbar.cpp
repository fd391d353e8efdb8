#include "qtwidgets.h"
#include "tapplication.h"

TScrollBar::TScrollBar(TForm& parent)
{
    QScrollBar* bar = attach<QScrollBar>(parent, impl_);
    bar->setOrientation(Qt::Horizontal);
    // The arrows and clicks in the track step by one; dragging the thumb
    // changes the position continuously.
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(true);
    bar->setInvertedControls(false);  // the Right key steps up
    bar->setFocusPolicy(Qt::WheelFocus);
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [this] { Application.Handle(OnChange); });
}

int TScrollBar::Min() const
{
    return qt(*this)->minimum();
}

void TScrollBar::Min(int min)
{
    qt(*this)->setMinimum(min);
}

int TScrollBar::Max() const
{
    return qt(*this)->maximum();
}

void TScrollBar::Max(int max)
{
    qt(*this)->setMaximum(max);
}

int TScrollBar::Position() const
{
    return qt(*this)->value();
}

void TScrollBar::Position(int position)
{
    qt(*this)->setValue(position);
}
