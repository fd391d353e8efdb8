// The tool bar's icons: each tool's picture at 16, 24, 32 and 48 pixels, as
// the PNG files that scripts/icons draws from icons/NAME.svg, carried in the
// program (the build writes their bytes into toolicons.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ttoolbar.h"

struct iconfile {
    std::string_view name;  // the tool's, lower case: "brush"
    int size;
    std::span<const std::uint8_t> png;
};

// Every icon file, by name and then size.
std::span<const iconfile> iconfiles();

// The pictures of the icon name, smallest first; none for a name without one.
inline std::vector<TImage> toolimages(std::string_view name)
{
    std::vector<TImage> images;
    for (const iconfile& f : iconfiles())
        if (f.name == name)
            images.push_back({f.size, f.png});
    std::sort(images.begin(), images.end(), [](const TImage& a, const TImage& b) { return a.Size < b.Size; });
    return images;
}
