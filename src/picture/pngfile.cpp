#include "pngfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <zlib.h>

#include "fileerror.h"
#include "nativememory.h"
#include "replacefile.h"

namespace {
// The picture's block while the encoder runs: the encoder's request for its
// filtered copy of the picture (a filter byte and a row, row after row) gets
// it, so the picture is never in memory twice. The encoder fills that copy
// front to back, a row after reading it and the row above it, and the
// picture's pixels lie far enough into the block (see mappicture) that no
// row of the copy lands on a pixel row still to be read.
struct {
    void* block = nullptr;
    std::size_t filtered = 0;   // the size of that request
} handover;

// Frees the block if the encoder never asked for it (or threw first).
struct handoverend {
    ~handoverend() { blockfree(std::exchange(handover.block, nullptr)); }
};

// The encoder's memory comes as large blocks (its filtered copy is as large
// as the picture), and a failed allocation is out of memory as anywhere
// else in ds1tool, rather than a null pointer inside the encoder.
void* pngalloc(std::size_t size)
{
    if (handover.block && size == handover.filtered)
        return std::exchange(handover.block, nullptr);
    return blockalloc(size);
}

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
// encoder's own deflate for a smaller file. One step below zlib's default
// memory (a hash table and a buffer of symbols half as large) takes a tenth
// fewer instructions on such a picture for a file under 1% larger; its
// other strategies (runs only, Huffman codes only) give files ten times as
// large.
unsigned char* deflatebytes(unsigned char* data, int size, int* deflated, int)
{
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 7, Z_DEFAULT_STRATEGY) != Z_OK)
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
#define STBIW_MALLOC(size) pngalloc(size)
#define STBIW_REALLOC_SIZED(p, oldsize, size) pngrealloc(p, oldsize, size)
#define STBIW_FREE(p) blockfree(p)
#define STBIW_ZLIB_COMPRESS deflatebytes
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
struct pngdeleter {
    void operator()(unsigned char* p) const { blockfree(p); }
};
}  // namespace

void savepng(mappicture picture, const std::string& file)
{
    // Every row filtered by its left neighbour: a cell's square is a run of
    // one colour. Trying each filter on every row would take several times
    // as long for a picture a few per cent smaller; the row above alone
    // (rows repeat down a cell) gives zlib's fastest level a file twice as
    // large, and slower.
    stbi_write_force_png_filter = 1;
    const int width = picture.width(), height = picture.height();
    const unsigned char* pixels = picture.pixels();
    int size = 0;
    std::unique_ptr<unsigned char, pngdeleter> png;
    {
        handoverend end;
        handover.filtered = (3 * std::size_t(width) + 1) * std::size_t(height);
        handover.block = picture.releaseblock();
        png.reset(stbi_write_png_to_mem(pixels, 3 * width, width, height, 3, &size));
    }
    if (!png)
        throw std::bad_alloc();
    onfile(file, [&] { replacefile(file, [&](bytesink& out) { out.bytes(png.get(), std::size_t(size)); }); });
}
