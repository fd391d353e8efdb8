/*
 * Reads a whole number digit by digit and sorts the text into number, outside or notanumber.
 */
#include "format/wholenumber.h"

#include <algorithm>

wholeread readwhole(std::string_view text, int lo, int hi, int& value)
{
    const bool negative = lo < 0 && text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return wholeread::notanumber;
    // digits beyond any range stop counting, however many there are
    constexpr long long beyond = 1LL << 40;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return wholeread::notanumber;
        // The cap keeps v * 10 + 9 within long long, yet 2^40 exceeds every int, so a huge number
        // still ends as outside.
        v = std::min(v * 10 + (c - '0'), beyond);
    }
    if (negative)
        v = -v;
    if (v < lo || v > hi)
        return wholeread::outside;
    value = int(v);
    return wholeread::number;
}
