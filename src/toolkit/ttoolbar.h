// A tool bar: a row of buttons across the form under its menu bar, each an
// icon with a tooltip and a name for screen readers; the buttons of a group
// of which one is chosen at a time show which.
//
// A back end provides:
// - the definition of struct TToolBar::impl;
// - the constructor: the bar across the form under its menu bar, a button
//   for each of Buttons showing the image of its Images whose size suits
//   the screen (16 pixels at 96 DPI, scaled; the nearest size given), its
//   Hint as its tooltip and its Caption as the name screen readers read (no
//   text shown). The window grows by the bar's height: the client area keeps
//   its size, and every control its place in it;
// - a click on a button runs its OnClick through Application.Handle;
// - Update: each button shown pressed while its Down is set, raised while
//   not;
// - the destructor, which takes the bar off the form (the window shrinks by
//   it again).
// The bar takes no keys: each of its commands is in the menu bar with its key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tform.h"

// A picture of Size x Size pixels, as the bytes of a PNG file.
struct TImage {
    int Size = 16;
    std::span<const std::uint8_t> Png;
};

struct TToolButton {
    std::string Caption;         // UTF-8: "Brush"
    std::string Hint;            // UTF-8: "Brush (B): ..."
    std::vector<TImage> Images;  // the icon at a few sizes
    bool Down = false;           // shown pressed
    std::function<void()> OnClick;
};

class TToolBar {
public:
    struct impl;

    TToolBar(TForm& form, std::vector<TToolButton> buttons);
    TToolBar(const TToolBar&) = delete;
    TToolBar& operator=(const TToolBar&) = delete;
    ~TToolBar();

    // The buttons, left to right; their number and pictures stay as built.
    std::vector<TToolButton> Buttons;
    // Shows each button's Down as it is now.
    void Update();

    // The back end's part, for the back end and its tests.
    impl& Impl() const { return *impl_; }

private:
    std::unique_ptr<impl> impl_;
};
