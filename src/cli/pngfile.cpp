#include "pngfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <zlib.h>

#include "fileerror.h"
#include "nativememory.h"
#include "replacefile.h"

namespace {
// The encoder's memory comes as large blocks (its copy of the picture is as
// large as the picture), and a failed allocation is out of memory as
// anywhere else in ds1tool, rather than a null pointer inside the encoder.
// (Only the encoder's own deflate, replaced below, grows a block.)
[[maybe_unused]] void* pngrealloc(void* old, std::size_t oldsize, std::size_t size)
{
    void* p = blockalloc(size);
    if (old)
        std::memcpy(p, old, std::min(oldsize, size));
    blockfree(old);
    return p;
}

// The encoder's deflate step, by zlib at its fastest level: a picture is
// large (a full map file at 4 pixels a cell is 98 MB of pixels) and repeats
// itself row after row, and there zlib takes half the time of the
// encoder's own deflate for a smaller file.
unsigned char* deflatebytes(unsigned char* data, int size, int* deflated, int)
{
    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK)
        throw std::bad_alloc();
    const uLong room = deflateBound(&z, uLong(size));
    auto* out = static_cast<unsigned char*>(blockalloc(room));
    z.next_in = data;
    z.avail_in = uInt(size);
    z.next_out = out;
    z.avail_out = uInt(room);
    const int done = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    // the encoder counts the whole file in an int
    if (done != Z_STREAM_END || z.total_out > 0x7FFFFFFF - 4096) {
        blockfree(out);
        throw std::bad_alloc();
    }
    *deflated = int(z.total_out);
    return out;
}
}  // namespace

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STBIW_MALLOC(size) blockalloc(size)
#define STBIW_REALLOC_SIZED(p, oldsize, size) pngrealloc(p, oldsize, size)
#define STBIW_FREE(p) blockfree(p)
#define STBIW_ZLIB_COMPRESS deflatebytes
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
    // one colour. Trying each filter on every row would take several times
    // as long for a picture a few per cent smaller.
    stbi_write_force_png_filter = 1;
    pngbytes png;
    if (!stbi_write_png_to_func(take, &png, picture.width(), picture.height(), 3, picture.pixels(),
                                3 * picture.width()))
        throw std::bad_alloc();
    onfile(file, [&] { replacefile(file, [&](bytesink& out) { out.bytes(png.data.get(), png.size); }); });
}
