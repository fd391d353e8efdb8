// A picture of TImages (PNG files) as a bitmap for the system's image
// lists: the image whose size is nearest to size, decoded and scaled to
// size x size, in 32-bit pixels whose alpha the image lists blend.
#pragma once

#include <windows.h>

#include <vector>

#include "ttoolbar.h"

// Null when there is none (a blank bitmap of the size for images empty).
HBITMAP iconbitmap(const std::vector<TImage>& images, int size);
