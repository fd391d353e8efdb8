#include "zlibpieces.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <zlib.h>

#include "io/nativememory.h"

namespace {
constexpr std::size_t window = 32768;  // how far back deflate refers

// One piece deflated: raw deflate data that ends on a byte boundary (in the
// final block for the last piece), and the Adler-32 of the piece's bytes.
struct piece {
    std::unique_ptr<std::uint8_t[]> deflated;
    std::size_t size = 0;
    uLong adler = 0;
};

// One thread's raw deflate stream, reset for each piece, and the room that
// a piece's output goes to before it is copied to a block of its own size.
// The room is as large as a piece could ever grow but is touched only as far
// as output reaches (a picture's piece deflates to a few per cent).
class piecedeflater {
public:
    explicit piecedeflater(deflatesettings settings)
    {
        const int started = deflateInit2(&z_, settings.level, Z_DEFLATED, -15, settings.memory, Z_DEFAULT_STRATEGY);
        if (started == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (started != Z_OK)
            throw std::invalid_argument("zlib refused the deflate settings");
        // the empty stored block that ends a piece is not in zlib's bound
        roomsize_ = deflateBound(&z_, uLong(deflatepiece)) + 16;
        room_ = std::make_unique_for_overwrite<std::uint8_t[]>(roomsize_);
    }
    ~piecedeflater() { deflateEnd(&z_); }
    piecedeflater(const piecedeflater&) = delete;
    piecedeflater& operator=(const piecedeflater&) = delete;

    // Piece index of data[0, size).
    piece deflate(const std::uint8_t* data, std::size_t size, std::size_t index)
    {
        const std::size_t start = index * deflatepiece, end = std::min(size, start + deflatepiece);
        const bool last = end == size;
        deflateReset(&z_);
        const std::size_t primer = std::min(start, window);
        if (primer && deflateSetDictionary(&z_, data + start - primer, uInt(primer)) != Z_OK)
            throw std::logic_error("zlib refused a piece's dictionary");
        z_.next_in = const_cast<Bytef*>(data + start);
        z_.avail_in = uInt(end - start);
        std::size_t got = 0;
        for (;;) {
            z_.next_out = room_.get() + got;
            z_.avail_out = uInt(roomsize_ - got);
            const int result = ::deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
            got = roomsize_ - z_.avail_out;
            // a flush is done when it leaves room unused
            if (last ? result == Z_STREAM_END : z_.avail_out != 0)
                break;
            if ((result != Z_OK && result != Z_BUF_ERROR) || z_.avail_out != 0)
                throw std::logic_error("zlib refused to deflate a piece");
            // out of room (zlib's bound makes this all but impossible): more
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(2 * roomsize_);
            std::memcpy(larger.get(), room_.get(), got);
            room_ = std::move(larger);
            roomsize_ *= 2;
        }
        auto deflated = std::make_unique_for_overwrite<std::uint8_t[]>(got);
        std::memcpy(deflated.get(), room_.get(), got);
        return piece{std::move(deflated), got, adler32(adler32(0, nullptr, 0), data + start, uInt(end - start))};
    }

private:
    z_stream z_{};
    std::unique_ptr<std::uint8_t[]> room_;
    std::size_t roomsize_ = 0;
};

// The two bytes that start a zlib stream: deflate with a 32 KB window, and
// how hard the deflater tried, as zlib itself writes them.
void zlibheader(std::uint8_t* at, int level)
{
    const int method = 0x78;
    const int effort = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    int flags = effort << 6;
    flags += 31 - (method * 256 + flags) % 31;
    at[0] = std::uint8_t(method);
    at[1] = std::uint8_t(flags);
}
}  // namespace

unsigned machinethreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

void blockreturn::operator()(std::uint8_t* p) const
{
    blockfree(p);
}

blockbytes deflatepieces(const std::uint8_t* data, std::size_t size, deflatesettings settings, unsigned threads)
{
    const std::size_t count = std::max<std::size_t>(1, (size + deflatepiece - 1) / deflatepiece);
    std::vector<piece> pieces(count);

    // Each thread takes the next piece not taken until none is left; the
    // first failure stops them all and is thrown here.
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto work = [&]() noexcept {
        try {
            piecedeflater deflater(settings);
            for (std::size_t k; (k = next++) < count;)
                pieces[k] = deflater.deflate(data, size, k);
        } catch (...) {
            std::lock_guard lock(failing);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    };
    {
        const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), count) - 1;
        std::vector<std::jthread> started;  // joined when this block ends
        started.reserve(helpers);
        try {
            while (started.size() < helpers)
                started.emplace_back(work);
        } catch (const std::system_error&) {
            // no more threads to be had: those started and this one do it all
        }
        work();
    }
    if (failure)
        std::rethrow_exception(failure);

    // The header, the pieces in order (each given back once copied) and the
    // Adler-32 of the whole, most significant byte first.
    std::size_t total = 2 + 4;
    for (const piece& p : pieces)
        total += p.size;
    blockbytes out{std::unique_ptr<std::uint8_t[], blockreturn>(static_cast<std::uint8_t*>(blockalloc(total))), total};
    std::uint8_t* at = out.bytes.get();
    zlibheader(at, settings.level);
    at += 2;
    uLong adler = pieces[0].adler;
    for (std::size_t k = 0; k < count; ++k) {
        std::memcpy(at, pieces[k].deflated.get(), pieces[k].size);
        at += pieces[k].size;
        pieces[k].deflated.reset();
        if (k > 0)
            adler = adler32_combine(adler, pieces[k].adler, z_off_t(std::min(size - k * deflatepiece, deflatepiece)));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = std::uint8_t(adler >> shift);
    return out;
}
