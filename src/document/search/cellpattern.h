// Cells found by their bytes: a pattern of the four property bytes, and the
// replacement that a replace gives the cells a pattern finds. Their text,
// as the dialogs and ds1tool take it, is in patterntext.h.
#pragma once

#include <array>
#include <cstdint>

#include "format/ds1.h"

// The values one property byte may have: lo to hi, both included; 0 to 255
// is any byte.
struct byterange {
    std::uint8_t lo = 0, hi = 255;

    bool any() const { return lo == 0 && hi == 255; }
    // (one comparison: below lo wraps round above hi - lo)
    bool holds(std::uint8_t b) const { return std::uint8_t(b - lo) <= std::uint8_t(hi - lo); }
    bool operator==(const byterange&) const = default;
};

// A cell matches when each of its four bytes lies in its range.
struct cellpattern {
    std::array<byterange, 4> props;  // props[0] for property 1; every byte at first

    bool matches(const cellt& c) const
    {
        // no early way out: the four tests are cheaper than a branch
        return (unsigned(props[0].holds(c.props[0])) & unsigned(props[1].holds(c.props[1])) &
                unsigned(props[2].holds(c.props[2])) & unsigned(props[3].holds(c.props[3]))) != 0;
    }
    bool operator==(const cellpattern&) const = default;
};

// What a replace makes of a cell: each property byte kept, or given a value.
struct cellreplacement {
    std::array<bool, 4> keep{true, true, true, true};
    cellt value{};  // the bytes given where they are not kept

    cellt applied(const cellt& c) const
    {
        cellt out = c;
        for (int k = 0; k < 4; ++k)
            if (!keep[std::size_t(k)])
                out.props[k] = value.props[k];
        return out;
    }
    bool operator==(const cellreplacement& other) const
    {
        for (int k = 0; k < 4; ++k)
            if (keep[std::size_t(k)] != other.keep[std::size_t(k)] ||
                (!keep[std::size_t(k)] && value.props[k] != other.value.props[k]))
                return false;
        return true;
    }
};
