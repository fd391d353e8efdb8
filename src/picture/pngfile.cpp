#include "pngfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <zlib.h>

#include "io/fileerror.h"
#include "io/nativememory.h"
#include "io/replacefile.h"

namespace {
// What one encoding hands the encoder's memory and deflate steps, which
// stb_image_write calls with no way to pass them anything: the call's own,
// named by a pointer of its thread's while the encoder runs, so that
// pictures encoded on several threads at once never meet.
struct encoding {
    // The picture's block: the encoder's request for its filtered copy of
    // the picture (a filter byte and a row, row after row) gets it, so the
    // picture is never in memory twice. The encoder fills that copy front
    // to back, a row after reading it and the row above it, and the
    // picture's pixels lie far enough into the block (see mappicture) that
    // no row of the copy lands on a pixel row still to be read.
    void* block = nullptr;
    std::size_t filtered = 0;  // the size of that request
    unsigned threads = 1;      // the deflate step's

    ~encoding() { blockfree(block); }  // if the encoder never asked for it (or threw first)
};
// (a plain pointer: nothing for the thread to destroy as it ends)
thread_local encoding* current = nullptr;

// The encoder's memory comes as large blocks (its filtered copy is as large
// as the picture), and a failed allocation is out of memory as anywhere
// else in ds1tool, rather than a null pointer inside the encoder.
void* pngalloc(std::size_t size)
{
    if (current->block && size == current->filtered)
        return std::exchange(current->block, nullptr);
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

// The encoder's deflate step: the filtered picture deflated in pieces on
// the threads that encodepng was given.
unsigned char* deflatebytes(unsigned char* data, int size, int* deflated, int)
{
    blockbytes z = deflatepieces(data, std::size_t(size), pngdeflate, current->threads);
    // the encoder counts the whole file in an int
    if (z.size > 0x7FFFFFFF - 4096)
        throw std::bad_alloc();
    *deflated = int(z.size);
    return z.bytes.release();
}
}  // namespace

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STBIW_MALLOC(size) pngalloc(size)
#define STBIW_REALLOC_SIZED(p, oldsize, size) pngrealloc(p, oldsize, size)
#define STBIW_FREE(p) blockfree(p)
#define STBIW_ZLIB_COMPRESS deflatebytes
// zlib's CRC-32 (the same code as PNG's), some times faster than the
// encoder's own over the deflated picture
#define STBIW_CRC32(bytes, size) static_cast<unsigned int>(crc32(0, bytes, uInt(size)))
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
// Every row filtered by its left neighbour: a cell's square is a run of one
// colour. Trying each filter on every row would take several times as long
// for a picture a few per cent smaller; the row above alone (rows repeat
// down a cell) gives zlib's fastest level a file twice as large, and
// slower. The encoder reads it from a variable of its own, set here once
// as the program starts and never again, before any thread can encode.
const bool leftfilter = (stbi_write_force_png_filter = 1, true);
}  // namespace

blockbytes encodepng(mappicture picture, unsigned threads)
{
    (void)leftfilter;
    const int width = picture.width(), height = picture.height();
    const unsigned char* pixels = picture.pixels();
    blockbytes png;
    int size = 0;
    {
        encoding mine;
        mine.threads = threads;
        mine.filtered = (3 * std::size_t(width) + 1) * std::size_t(height);
        mine.block = picture.releaseblock();
        current = &mine;
        struct done {
            ~done() { current = nullptr; }
        } end;
        png.bytes.reset(stbi_write_png_to_mem(pixels, 3 * width, width, height, 3, &size));
    }
    if (!png.bytes)
        throw std::bad_alloc();
    png.size = std::size_t(size);
    return png;
}

void savepng(mappicture picture, const std::string& file)
{
    const blockbytes png = encodepng(std::move(picture), machinethreads());
    onfile(file, [&] { replacefile(file, [&](bytesink& out) { out.bytes(png.bytes.get(), png.size); }); });
}
