// A picture of pixels that its owner draws, shown at the largest whole
// scale at which it fits the control (1 at least: a larger picture is cut
// at its right and bottom), from the control's top-left corner, with a
// frame over it: a rectangle of the picture's pixels drawn in black and
// white. A press of the left button, and the pointer while it is held,
// fire OnPress with the picture's pixel under the pointer (the nearest
// pixel of the picture when it lies beside it).
//
// A back end provides:
// - create(parent): the native control on the form (not focusable);
// - invalidate(): a repaint of the whole control; invalidatepixels(): a
//   repaint of the pixels that TakeDirtyPixels gives, once the handlers
//   have run (it runs for the first pixel set after the last repaint);
// - the input: resize() with the control's size, press(), move() (also
//   without a button: it does nothing then) and release() of the left
//   button with the pointer's place in the control's pixels;
// - the painting: each picture pixel as a square of Scale() pixels from
//   Pixels(), the frame over them (FrameRect), the control's other pixels
//   in the window's colour;
// - screen readers: the control named by its accessible name, a picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "palette.h"
#include "tcontrol.h"
#include "tform.h"

class TPixelBox : public TControl {
public:
    explicit TPixelBox(TForm& parent);

    // The picture's size in pixels (0 x 0 at first; a side from 0 to 4096):
    // a new size makes every pixel white.
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }
    void PictureSize(int width, int height);
    // A pixel of the picture, 0xRRGGBB; a place beside the picture reads 0
    // and is not written.
    std::uint32_t Pixel(int x, int y) const
    {
        return inside(x, y) ? pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] & 0xFFFFFF : 0;
    }
    void Pixel(int x, int y, rgb colour)
    {
        if (!inside(x, y))
            return;
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] =
            0xFF000000u | std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
        dirty(x, y);
    }

    // The frame, in the picture's pixels; none while width or height is 0.
    struct rect {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const rect&) const = default;
    };
    rect FrameRect() const { return frame_; }
    void Frame(const rect& frame);

    // The control's size in device pixels and the scale the picture shows
    // at in it.
    int Width() const { return boxwidth_; }
    int Height() const { return boxheight_; }
    int Scale() const;

    // The pixel pressed or pointed at while the button is held.
    std::function<void()> OnPress;
    int PressX() const { return pressx_; }
    int PressY() const { return pressy_; }

    // For the back end: the input, the pixels (0xFFRRGGBB, row after row)
    // and the picture's pixels changed since the last call, as the
    // rectangle round them (false when none did).
    void resize(int width, int height);
    void press(int x, int y);
    void move(int x, int y);
    void release() { held_ = false; }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    bool TakeDirtyPixels(rect& pixels);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void dirty(int x, int y);
    void point(int x, int y);
    void create(TForm& parent);  // the back end's
    void invalidate();           // the back end's
    void invalidatepixels();     // the back end's

    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    rect frame_;
    int boxwidth_ = 0, boxheight_ = 0;
    bool held_ = false;
    int pressx_ = 0, pressy_ = 0;
    int dirtyleft_ = 0, dirtytop_ = 0, dirtyright_ = -1, dirtybottom_ = -1;  // none while right < left
};
