#include "search/wordloops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The loops, written once and made twice below: for any processor, and for
// one with AVX2, whose vector units take twice as many words at a time. The
// processor running the program picks one as it starts.

template <bool exact>
[[gnu::always_inline]] inline std::uint32_t tested(const wordpattern& p, std::uint32_t w)
{
    if constexpr (exact)
        return p.exactmatch(w);
    else
        return p.rangematch(w);
}

template <bool exact>
[[gnu::always_inline]] inline std::size_t counting(const std::uint8_t* bytes, std::size_t n, const wordpattern& p)
{
    std::size_t found = 0;
    // counted in 32 bits, a word as wide as the cells', a billion cells at a time
    for (std::size_t from = 0; from < n; from += std::size_t(1) << 30) {
        const std::uint32_t count = std::uint32_t(std::min(n - from, std::size_t(1) << 30));
        std::uint32_t part = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t w;
            std::memcpy(&w, bytes + 4 * (from + i), 4);
            part += tested<exact>(p, w);
        }
        found += part;
    }
    return found;
}

template <bool exact>
[[gnu::always_inline]] inline void matching(const std::uint8_t* bytes, std::size_t n, const wordpattern& p, bool* out)
{
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t w;
        std::memcpy(&w, bytes + 4 * i, 4);
        out[i] = tested<exact>(p, w) != 0;
    }
}

// Each cell written back, changed or not, so that the loop runs on the
// vector units: a match gets its new word, where the mask of the test lets
// it through.
template <bool exact>
[[gnu::always_inline]] inline std::size_t replacing(std::uint8_t* bytes, std::size_t n, const wordpattern& pattern,
                                                    const wordreplacement& replacement)
{
    // copies of their own, which the cells written can't be
    const wordpattern p = pattern;
    const wordreplacement with = replacement;
    std::size_t changed = 0;
    for (std::size_t from = 0; from < n; from += std::size_t(1) << 30) {
        const std::size_t count = std::min(n - from, std::size_t(1) << 30);
        std::uint8_t* at = bytes + 4 * from;
        std::uint32_t part = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t w;
            std::memcpy(&w, at + 4 * i, 4);
            const std::uint32_t through = 0u - tested<exact>(p, w);
            const std::uint32_t after = w ^ ((w ^ with.applied(w)) & through);
            part += std::uint32_t(after != w);
            std::memcpy(at + 4 * i, &after, 4);
        }
        changed += part;
    }
    return changed;
}

[[gnu::always_inline]] inline std::size_t counted(const cellt* cells, std::size_t n, const wordpattern& p)
{
    return p.exact ? counting<true>(cells[0].props, n, p) : counting<false>(cells[0].props, n, p);
}
[[gnu::always_inline]] inline void matched(const cellt* cells, std::size_t n, const wordpattern& p, bool* out)
{
    p.exact ? matching<true>(cells[0].props, n, p, out) : matching<false>(cells[0].props, n, p, out);
}
[[gnu::always_inline]] inline std::size_t replaced(cellt* cells, std::size_t n, const wordpattern& p,
                                                   const wordreplacement& with)
{
    return p.exact ? replacing<true>(cells[0].props, n, p, with) : replacing<false>(cells[0].props, n, p, with);
}

std::size_t countplain(const cellt* cells, std::size_t n, const wordpattern& p)
{
    return counted(cells, n, p);
}
void matchplain(const cellt* cells, std::size_t n, const wordpattern& p, bool* out)
{
    matched(cells, n, p, out);
}
std::size_t replaceplain(cellt* cells, std::size_t n, const wordpattern& p, const wordreplacement& with)
{
    return replaced(cells, n, p, with);
}

[[gnu::target("avx2")]] std::size_t countavx2(const cellt* cells, std::size_t n, const wordpattern& p)
{
    return counted(cells, n, p);
}
[[gnu::target("avx2")]] void matchavx2(const cellt* cells, std::size_t n, const wordpattern& p, bool* out)
{
    matched(cells, n, p, out);
}
[[gnu::target("avx2")]] std::size_t replaceavx2(cellt* cells, std::size_t n, const wordpattern& p,
                                                const wordreplacement& with)
{
    return replaced(cells, n, p, with);
}

// Whether the processor has AVX2 (and the system keeps its registers):
// asked once as the program starts, and never changed; false until then,
// which runs the loops for any processor.
const bool hasavx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

std::size_t countwords(const cellt* cells, std::size_t n, const wordpattern& pattern)
{
    if (n == 0)
        return 0;
    return hasavx2 ? countavx2(cells, n, pattern) : countplain(cells, n, pattern);
}

void matchwords(const cellt* cells, std::size_t n, const wordpattern& pattern, bool* out)
{
    if (n == 0)
        return;
    hasavx2 ? matchavx2(cells, n, pattern, out) : matchplain(cells, n, pattern, out);
}

std::size_t replacewords(cellt* cells, std::size_t n, const wordpattern& pattern, const wordreplacement& with)
{
    if (n == 0)
        return 0;
    return hasavx2 ? replaceavx2(cells, n, pattern, with) : replaceplain(cells, n, pattern, with);
}
