// The floor that render's whole time is read against: zlib alone, with the
// settings of ds1tool's PNG files, deflating a picture's filtered rows on
// one core; beside it, those rows deflated in pieces on one thread and on
// every core as ds1tool does. The filtered rows are taken from a PNG file
// that ds1tool wrote (inflating its picture data gives them back exactly).
// Each figure is the fastest of RUNS (default 10).
// usage: renderdeflate PICTURE.png [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "pngfile.h"

namespace {
using bytes = std::vector<std::uint8_t>;

std::uint32_t bigendian(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// The filtered rows of an 8-bit RGB PNG file; empty when it is no such file.
bytes filteredrows(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (file.size() < 8 + 25 || std::memcmp(file.data(), signature, 8) != 0)
        return {};
    std::uint32_t width = 0, height = 0;
    bytes zlib;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = bigendian(&file[at]);
        if (length > file.size() - at - 12)
            return {};
        const std::uint8_t* data = &file[at + 8];
        if (std::memcmp(&file[at + 4], "IHDR", 4) == 0) {
            if (length != 13 || data[8] != 8 || data[9] != 2)
                return {};
            width = bigendian(data);
            height = bigendian(data + 4);
        } else if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            zlib.insert(zlib.end(), data, data + length);
        }
        at += 12 + length;
    }
    bytes rows((3 * std::size_t(width) + 1) * height);
    uLongf size = uLongf(rows.size());
    if (rows.empty() || uncompress(rows.data(), &size, zlib.data(), uLong(zlib.size())) != Z_OK || size != rows.size())
        return {};
    return rows;
}

// The fastest of runs runs of f, in milliseconds.
double fastest(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: renderdeflate PICTURE.png [RUNS]\n");
        return 2;
    }
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
    const bytes rows = filteredrows(argv[1]);
    if (rows.empty()) {
        std::fprintf(stderr, "renderdeflate: %s: not an 8-bit RGB PNG file\n", argv[1]);
        return 1;
    }
    std::printf("the filtered rows of %s: %zu bytes; the fastest of %d runs:\n", argv[1], rows.size(), runs);

    // one zlib stream in one call, into room touched beforehand
    auto start = [](z_stream& z) {
        z = z_stream{};
        if (deflateInit2(&z, pngdeflate.level, Z_DEFLATED, 15, pngdeflate.memory, Z_DEFAULT_STRATEGY) != Z_OK)
            std::exit(1);
    };
    z_stream z;
    start(z);
    bytes out(deflateBound(&z, uLong(rows.size())), 1);
    deflateEnd(&z);
    std::size_t deflated = 0;
    const double alone = fastest(runs, [&] {
        start(z);
        z.next_in = const_cast<Bytef*>(rows.data());
        z.avail_in = uInt(rows.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            std::exit(1);
        deflated = z.total_out;
        deflateEnd(&z);
    });
    std::printf("zlib level %d alone, one core: %.1f ms (%zu bytes)\n", pngdeflate.level, alone, deflated);

    std::vector<unsigned> counts{1};
    if (machinethreads() > 1)
        counts.push_back(machinethreads());
    for (unsigned threads : counts) {
        const double pieces =
            fastest(runs, [&] { deflated = deflatepieces(rows.data(), rows.size(), pngdeflate, threads).size; });
        std::printf("in pieces on %u thread%s: %.1f ms (%zu bytes)\n", threads, threads == 1 ? "" : "s", pieces,
                    deflated);
    }
    return 0;
}
