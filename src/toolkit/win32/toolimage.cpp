/*
 * Picks one PNG from a set, decodes it with stb_image and resamples it into a new square bitmap.
 * The decoded pixels are freed here on the paths that got them, while the bitmap passes to the
 * caller, who has to delete it.
 */
#include "toolimage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "pixelbitmap.h"

HBITMAP iconbitmap(const std::vector<TImage>& images, int size)
{
    // the image nearest in size, the larger of two as near
    const TImage* best = nullptr;
    for (const TImage& image : images)
        if (!best || std::abs(image.Size - size) < std::abs(best->Size - size) ||
            (std::abs(image.Size - size) == std::abs(best->Size - size) && image.Size > best->Size))
            best = &image;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = nullptr;
    if (best)
        rgba = stbi_load_from_memory(best->Png.data(), int(best->Png.size()), &width, &height, &channels, 4);
    // An empty set goes on with no pixels and gives the cleared bitmap; a picture that cannot be
    // decoded gives null.
    if (!images.empty() && !rgba)
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = pixelbitmap(nullptr, size, size, &bits);
    if (!bitmap) {
        stbi_image_free(rgba);
        return nullptr;
    }
    auto* out = static_cast<std::uint32_t*>(bits);
    std::memset(out, 0, std::size_t(size) * std::size_t(size) * 4);
    // nearest pixels to the size asked for, their colours premultiplied by
    // their alpha, as blending takes them
    for (int y = 0; rgba && y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division keeps the source inside the picture: from 32 to 16 pixels, x = 5
            // reads column 10.
            const stbi_uc* p =
                rgba + 4 * (std::size_t(y * height / size) * std::size_t(width) + std::size_t(x * width / size));
            const std::uint32_t a = p[3];
            // stb_image's bytes run R, G, B, A, the bitmap's word is 0xAARRGGBB. Red 200 at alpha
            // 128 is stored as 100.
            out[std::size_t(y) * std::size_t(size) + std::size_t(x)] =
                a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        }
    stbi_image_free(rgba);
    return bitmap;
}
