// A picture's PNG file, deflated in pieces on several threads: zlib's own
// inflate reads the stream back with its checksum, and the file decodes to
// the picture's pixels, the same file whatever the number of threads.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "pngfile.h"
#include "zlibpieces.h"

namespace {
using bytes = std::vector<std::uint8_t>;

const unsigned threadcounts[] = {1, 2, 7};

// Bytes that deflate well only with what came before: a random stretch of
// 20,000 bytes repeated, with a few random bytes sprinkled over it. A piece
// that starts without the 32 KB before it must spell the stretch out again.
bytes repeating(std::size_t size)
{
    std::mt19937 random{std::uint32_t(size)};
    bytes stretch(20000);
    for (auto& b : stretch)
        b = std::uint8_t(random());
    bytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = random() % 64 == 0 ? std::uint8_t(random()) : stretch[i % stretch.size()];
    return data;
}

bytes asbytes(const blockbytes& b)
{
    return bytes(b.bytes.get(), b.bytes.get() + b.size);
}

TEST(ZlibPieces, InflateToTheSameBytesWithTheirChecksum)
{
    const std::size_t sizes[] = {
        0,
        1,
        1000,
        deflatepiece - 1,
        deflatepiece,      // one piece, the last one full
        deflatepiece + 1,  // a second piece of one byte
        3 * deflatepiece,  // pieces that end on exact multiples
        3 * deflatepiece + 12345,
    };
    for (std::size_t size : sizes) {
        const bytes data = repeating(size);
        // one zlib stream on one thread, for the size that pieces may reach
        uLongf single = compressBound(uLong(size));
        bytes whole(single);
        ASSERT_EQ(compress2(whole.data(), &single, data.data(), uLong(size), pngdeflate.level), Z_OK);

        bytes first;
        for (unsigned threads : threadcounts) {
            const bytes stream = asbytes(deflatepieces(data.data(), size, pngdeflate, threads));
            const std::string what = std::to_string(size) + " bytes on " + std::to_string(threads) + " threads";
            ASSERT_GE(stream.size(), 6u) << what;
            // zlib's inflate checks the header and the checksum itself
            bytes back(size + 1);
            uLongf got = uLongf(back.size());
            ASSERT_EQ(uncompress(back.data(), &got, stream.data(), uLong(stream.size())), Z_OK) << what;
            back.resize(got);
            EXPECT_TRUE(back == data) << what;
            const uLong adler = adler32(adler32(0, nullptr, 0), data.data(), uInt(size));
            const std::uint8_t* end = &stream[stream.size() - 4];
            EXPECT_EQ(uLong(end[0]) << 24 | uLong(end[1]) << 16 | uLong(end[2]) << 8 | end[3], adler) << what;
            // the 32 KB before each piece primes it: a few bytes a piece more
            EXPECT_LE(stream.size(), single + single / 100 + 64) << what;
            if (first.empty())
                first = stream;
            EXPECT_TRUE(stream == first) << what << ": not the stream of " << threadcounts[0] << " thread";
        }
    }
}

TEST(ZlibPieces, AFailureOnAnyThreadComesBackAsAnException)
{
    const bytes data = repeating(3 * deflatepiece);
    for (unsigned threads : threadcounts)
        EXPECT_THROW(deflatepieces(data.data(), data.size(), {42, 7}, threads), std::invalid_argument) << threads;
}

// A picture of maps of columns x rows cells of cell pixels, each cell a
// colour of its own place, and its pixels.
struct painted {
    mappicture picture;
    bytes pixels;
};

painted paintmaps(int maps, int columns, int rows, int cell)
{
    mappicture picture(maps, columns, rows, cell);
    for (int m = 0; m < maps; ++m)
        picture.paint(m, [&](int x, int y) {
            return cellpaint{palette[std::size_t(x * 7 + y * 13 + m * 31) & 255], (x + y) % 5 == 0};
        });
    const std::size_t size = 3 * std::size_t(picture.width()) * std::size_t(picture.height());
    bytes pixels(picture.pixels(), picture.pixels() + size);
    return {std::move(picture), std::move(pixels)};
}

TEST(ZlibPieces, PngFileDecodesToThePicturesPixelsOnAnyNumberOfThreads)
{
    struct {
        const char* what;
        int maps, columns, rows, cell;
    } cases[] = {
        {"one piece", 2, 16, 10, 8},
        // 341 pixels a row: 1024 bytes with its filter byte, 3 MB in all
        {"three pieces, the last one full", 1, 341, 3072, 1},
        {"five pieces, the last one short", 1, 256, 256, 4},
    };
    for (const auto& c : cases) {
        bytes first;
        for (unsigned threads : threadcounts) {
            painted p = paintmaps(c.maps, c.columns, c.rows, c.cell);
            const int width = p.picture.width(), height = p.picture.height();
            const bytes png = asbytes(encodepng(std::move(p.picture), threads));
            const std::string what = std::string(c.what) + " on " + std::to_string(threads) + " threads";
            int w = 0, h = 0, channels = 0;
            stbi_uc* decoded = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 3);
            ASSERT_NE(decoded, nullptr) << what << ": " << stbi_failure_reason();
            EXPECT_EQ(w, width) << what;
            EXPECT_EQ(h, height) << what;
            EXPECT_TRUE(w == width && h == height && bytes(decoded, decoded + p.pixels.size()) == p.pixels) << what;
            stbi_image_free(decoded);
            if (first.empty())
                first = png;
            EXPECT_TRUE(png == first) << what << ": not the file of " << threadcounts[0] << " thread";
        }
    }
}

}  // namespace
