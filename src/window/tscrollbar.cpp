#include "tscrollbar.h"

#include "tapplication.h"

TScrollBar::TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    // The arrows and clicks in the track step by one; dragging the thumb
    // changes the position continuously.
    setSingleStep(1);
    setPageStep(1);
    setTracking(true);
    setInvertedControls(false);   // the Right key steps up
    setFocusPolicy(Qt::WheelFocus);
    connect(this, &QAbstractSlider::valueChanged, this, [this] { Application.Handle(OnChange); });
}
