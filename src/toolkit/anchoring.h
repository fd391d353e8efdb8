// Where a control goes when its form's client area changes size, and the
// designed pixels (96 to the inch) at a screen's DPI. Standard C++ only; the
// back ends place their controls by it.
//
// A control keeps its distance to each edge of the client area that it is
// anchored to: anchored to both sides of a direction it stretches with the
// client area, to one of them it keeps its size and moves with that edge
// (its top-left corner keeping its distance to it), to neither it stays.
#pragma once

#include "tcontrol.h"

// A control's designed place, and the size of the client area when it was
// placed, in designed pixels.
struct placing {
    int left = 0, top = 0, width = 0, height = 0;
    int clientwidth = 0, clientheight = 0;
    TAnchors anchors;
};

struct rectangle {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const rectangle&) const = default;
};

// Designed pixels at dpi, to the nearest device pixel (halves away from 0).
int scaled(int pixels, int dpi);
// Device pixels at dpi as designed pixels, to the nearest.
int unscaled(int pixels, int dpi);

// The control's place in a client area of width x height device pixels at
// dpi (at 96 the designed pixels are the device's).
rectangle anchored(const placing& p, int width, int height, int dpi = 96);
