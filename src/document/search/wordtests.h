// A pattern and a replacement as operations on a cell's four bytes taken
// as one 32-bit word, in the order they lie in memory, so that loops of
// them run on the processor's vector units (wordloops.h).
#pragma once

#include <cstdint>
#include <cstring>

#include "format/ds1.h"
#include "search/cellpattern.h"

// A cell's bytes as a word, as they lie in memory.
inline std::uint32_t wordof(const cellt& c)
{
    std::uint32_t w;
    std::memcpy(&w, c.props, 4);
    return w;
}

// The pattern's test: each byte in its range, or where every range is one
// value or any byte (exact), the word masked and compared with a value.
struct wordpattern {
    static constexpr std::uint32_t high = 0x80808080u;
    std::uint32_t lo = 0, span = 0, mask = 0, value = 0;
    bool exact = true;

    explicit wordpattern(const cellpattern& p)
    {
        cellt los{}, spans{}, masks{}, values{};
        for (int k = 0; k < 4; ++k) {
            const byterange& r = p.props[std::size_t(k)];
            los.props[k] = r.lo;
            spans.props[k] = std::uint8_t(r.hi - r.lo);
            masks.props[k] = r.any() ? 0 : 0xFF;
            values.props[k] = r.any() ? 0 : r.lo;
            exact &= r.any() || r.lo == r.hi;
        }
        std::memcpy(&lo, los.props, 4);
        std::memcpy(&span, spans.props, 4);
        std::memcpy(&mask, masks.props, 4);
        std::memcpy(&value, values.props, 4);
    }

    std::uint32_t exactmatch(std::uint32_t w) const { return (w & mask) == value; }

    // Each byte b of w in its range: (b - lo) <= span, as bytes, with no
    // borrow or carry from one byte to the next.
    std::uint32_t rangematch(std::uint32_t w) const
    {
        const std::uint32_t d = ((w | high) - (lo & ~high)) ^ ((w ^ ~lo) & high);  // b - lo
        const std::uint32_t z = (span | high) - (d & ~high);  // high bit: low 7 bits of d <= span's
        const std::uint32_t le = ((~d & span) | (~(d ^ span) & z)) & high;
        return le == high;
    }

    bool matches(std::uint32_t w) const { return (exact ? exactmatch(w) : rangematch(w)) != 0; }
};

// What a replacement makes of a cell: the bytes kept, or'ed with the bytes
// given.
struct wordreplacement {
    std::uint32_t keep = 0, value = 0;

    explicit wordreplacement(const cellreplacement& r)
    {
        cellt keepbytes{}, valuebytes{};
        for (int k = 0; k < 4; ++k) {
            keepbytes.props[k] = r.keep[std::size_t(k)] ? 0xFF : 0;
            valuebytes.props[k] = r.keep[std::size_t(k)] ? 0 : r.value.props[k];
        }
        std::memcpy(&keep, keepbytes.props, 4);
        std::memcpy(&value, valuebytes.props, 4);
    }
    std::uint32_t applied(std::uint32_t w) const { return (w & keep) | value; }
};
