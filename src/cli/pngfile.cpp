#include "pngfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "fileerror.h"
#include "nativememory.h"
#include "replacefile.h"

namespace {
// The encoder's memory comes as large blocks (its copy of the picture is as
// large as the picture), and a failed allocation is out of memory as
// anywhere else in ds1tool, rather than a null pointer inside the encoder.
void* pngrealloc(void* old, std::size_t oldsize, std::size_t size)
{
    void* p = blockalloc(size);
    if (old)
        std::memcpy(p, old, std::min(oldsize, size));
    blockfree(old);
    return p;
}
}  // namespace

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STBIW_MALLOC(size) blockalloc(size)
#define STBIW_REALLOC_SIZED(p, oldsize, size) pngrealloc(p, oldsize, size)
#define STBIW_FREE(p) blockfree(p)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
struct pngbytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
};

void take(void* context, void* data, int size)
{
    auto& png = *static_cast<pngbytes*>(context);
    png.data.reset(new std::uint8_t[std::size_t(size)]);
    std::memcpy(png.data.get(), data, std::size_t(size));
    png.size = std::size_t(size);
}
}  // namespace

void savepng(const mappicture& picture, const std::string& file)
{
    // Every row filtered by its left neighbour: a cell's square is a run of
    // one colour. Trying each filter on every row would take three times
    // as long for a picture a few per cent smaller.
    stbi_write_force_png_filter = 1;
    pngbytes png;
    if (!stbi_write_png_to_func(take, &png, picture.width(), picture.height(), 3, picture.pixels(),
                                3 * picture.width()))
        throw std::bad_alloc();
    onfile(file, [&] { replacefile(file, [&](bytesink& out) { out.bytes(png.data.get(), png.size); }); });
}
