/*
 * Holds the picture's pixels, turns pointer places into pixels and gathers changes into one
 * rectangle for the back end. Pixel writes widen that rectangle through dirty until
 * TakeDirtyPixels hands it over and empties it. The size given to resize decides the scale, by
 * which both presses and held moves are divided before OnPress runs.
 */
#include "tpixelbox.h"

#include <algorithm>

#include "tapplication.h"

TPixelBox::TPixelBox(TForm& parent)
{
    create(parent);
}

void TPixelBox::PictureSize(int width, int height)
{
    width_ = std::clamp(width, 0, 4096);
    height_ = std::clamp(height, 0, 4096);
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0xFFFFFFFFu);
    // Empties the changed rectangle, whose places may lie outside the new size.
    dirtyright_ = -1;
    invalidate();
}

void TPixelBox::Frame(const rect& frame)
{
    if (frame == frame_)
        return;
    frame_ = frame;
    invalidate();
}

int TPixelBox::Scale() const
{
    if (width_ == 0 || height_ == 0)
        return 1;
    // Whole division rounds down: a 10 x 10 picture in a 35 x 28 box gets min(3, 2) = 2.
    return std::max(1, std::min(boxwidth_ / width_, boxheight_ / height_));
}

void TPixelBox::resize(int width, int height)
{
    boxwidth_ = std::max(0, width);
    boxheight_ = std::max(0, height);
    invalidate();
}

void TPixelBox::press(int x, int y)
{
    held_ = true;
    point(x, y);
}

void TPixelBox::move(int x, int y)
{
    if (held_)
        point(x, y);
}

void TPixelBox::point(int x, int y)
{
    if (width_ == 0 || height_ == 0)
        return;
    const int scale = Scale();
    // (a place left of or above the control is pixel 0)
    pressx_ = std::clamp(x < 0 ? 0 : x / scale, 0, width_ - 1);
    pressy_ = std::clamp(y < 0 ? 0 : y / scale, 0, height_ - 1);
    Application.Handle(OnPress);
}

void TPixelBox::dirty(int x, int y)
{
    // Only the first change since the last take asks for a repaint; later ones just widen the
    // rectangle.
    if (dirtyright_ < dirtyleft_) {
        dirtyleft_ = dirtyright_ = x;
        dirtytop_ = dirtybottom_ = y;
        invalidatepixels();
        return;
    }
    dirtyleft_ = std::min(dirtyleft_, x);
    dirtyright_ = std::max(dirtyright_, x);
    dirtytop_ = std::min(dirtytop_, y);
    dirtybottom_ = std::max(dirtybottom_, y);
}

bool TPixelBox::TakeDirtyPixels(rect& pixels)
{
    if (dirtyright_ < dirtyleft_)
        return false;
    // Both edges are inclusive, hence the + 1: columns 3 to 5 give width 3.
    pixels = {dirtyleft_, dirtytop_, dirtyright_ - dirtyleft_ + 1, dirtybottom_ - dirtytop_ + 1};
    dirtyright_ = -1;
    dirtyleft_ = 0;
    return true;
}
