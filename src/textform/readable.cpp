#include "readable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

std::size_t utf8length(std::string_view t)
{
    if (t.empty())
        return 0;
    const auto c = std::uint8_t(t[0]);
    const std::size_t n = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
    if (n == 0 || n > t.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((std::uint8_t(t[k]) & 0xC0) != 0x80)
            return 0;
    // no overlong forms, surrogates or code points beyond U+10FFFF
    const auto d = std::uint8_t(n > 1 ? t[1] : 0);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))
        return 0;
    return n;
}

std::string readable(std::string_view t)
{
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        const auto c = std::uint8_t(t[i]);
        const std::size_t n = c < 0x20 || c == 0x7F ? 0 : utf8length(t.substr(i));
        if (n) {
            out += t.substr(i, n);
            i += n;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", unsigned(c));
            out += code;
            ++i;
        }
    }
    return out;
}

std::string_view head(std::string_view t, std::size_t size)
{
    std::size_t cut = 0;
    while (cut < t.size()) {
        const std::size_t n = std::max<std::size_t>(1, utf8length(t.substr(cut)));
        if (cut + n > size)
            break;
        cut += n;
    }
    return t.substr(0, cut);
}

std::string shortened(std::string_view t, std::size_t limit)
{
    return t.size() <= limit ? readable(t) : readable(head(t, limit - 3)) + "...";
}
