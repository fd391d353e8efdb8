// The pixel box on Qt: a widget that paints the picture's pixels as squares
// of the scale, the frame over them, and feeds the box its left button.
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "qtwidgets.h"
#include "tpixelbox.h"

namespace {

class pixelview : public QWidget {
public:
    pixelview(TPixelBox& box, QWidget* parent) : QWidget(parent), box_(box)
    {
        setFocusPolicy(Qt::NoFocus);
        // Qt does not erase the widget before a paint, so paintEvent has to fill the whole area it
        // is given, also where there is no picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The pixels changed: their squares repainted once the handlers have
    // run.
    void invalidatepixels()
    {
        // One timer serves all the changes made before it fires; the flag is cleared before the
        // box is asked, so a later change starts a new one.
        if (due_)
            return;
        due_ = true;
        QTimer::singleShot(0, this, [this] {
            due_ = false;
            TPixelBox::rect r;
            if (!box_.TakeDirtyPixels(r))
                return;
            const int scale = box_.Scale();
            // From picture pixels to widget pixels: at scale 8 a change at 3, 2 of 4 by 1 pixels
            // repaints 32 by 8 at 24, 16.
            update(QRect(r.left * scale, r.top * scale, r.width * scale, r.height * scale));
        });
    }

protected:
    void resizeEvent(QResizeEvent*) override { box_.resize(width(), height()); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            box_.press(event->position().toPoint().x(), event->position().toPoint().y());
    }
    // Without mouse tracking, Qt sends moves only while a button is held, whichever button it is.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        box_.move(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            box_.release();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), palette().window());
        const int w = box_.PictureWidth(), h = box_.PictureHeight(), scale = box_.Scale();
        if (w == 0 || h == 0)
            return;
        // the picture's own pixels, no smoothing between them
        const QImage picture(reinterpret_cast<const uchar*>(box_.Pixels()), w, h, w * 4, QImage::Format_RGB32);
        // The image wraps the box's own buffer without a copy, w * 4 bytes to a row, so the pixels
        // must stay in place until drawImage returns.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRect(0, 0, w * scale, h * scale), picture);
        const TPixelBox::rect f = box_.FrameRect();
        if (f.width <= 0 || f.height <= 0)
            return;
        const QRect frame(f.left * scale, f.top * scale, f.width * scale, f.height * scale);
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size,
        // hence the -1: a frame 16 wide is drawn with width 15 and covers pixels 0 to 15. The
        // white one inside it covers 1 to 14.
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(frame.adjusted(1, 1, -2, -2));
    }

private:
    TPixelBox& box_;
    bool due_ = false;
};

}  // namespace

void TPixelBox::create(TForm& parent)
{
    attach<pixelview>(parent, impl_, *this);
}

void TPixelBox::invalidate()
{
    if (auto* w = qtwidget<pixelview>(*this))
        w->update();
}

void TPixelBox::invalidatepixels()
{
    if (auto* w = qtwidget<pixelview>(*this))
        w->invalidatepixels();
}
