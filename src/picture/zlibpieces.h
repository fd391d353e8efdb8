// One zlib stream deflated in independent pieces on several threads at once.
// Each piece is deflated on its own, primed with the 32 KB of bytes before
// it, and ends on a byte boundary (an empty stored block after it), so the
// pieces joined after one zlib header, with the checksum of the whole
// worked out from the pieces' own, are one stream that any inflater reads,
// hardly larger than one deflated on one thread. The pieces depend only on
// the number of bytes, so the stream is the same whatever the number of
// threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The bytes of a piece: a large piece loses little to the start of a fresh
// deflate and to the marker at its end, and leaves enough pieces in a large
// picture for threads that run at different speeds to finish together.
constexpr std::size_t deflatepiece = std::size_t(1) << 20;

// How zlib deflates: its level (0 to 9) and memory level (1 to 9).
struct deflatesettings {
    int level;
    int memory;
};

// The threads to deflate on: the machine's cores, at least 1.
unsigned machinethreads();

// Memory from blockalloc, given back by blockfree.
struct blockreturn {
    void operator()(std::uint8_t* p) const;
};

// Bytes in a block from blockalloc.
struct blockbytes {
    std::unique_ptr<std::uint8_t[], blockreturn> bytes;
    std::size_t size = 0;
};

// The zlib stream of data[0, size) with settings, deflated on up to threads
// threads (this one among them; one piece is deflated here alone).
// std::bad_alloc when memory runs out, here or on another thread;
// std::invalid_argument for settings that zlib refuses.
blockbytes deflatepieces(const std::uint8_t* data, std::size_t size, deflatesettings settings, unsigned threads);
