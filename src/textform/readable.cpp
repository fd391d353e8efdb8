/*
 * Measures text in whole UTF-8 characters, so that escaping and cutting do not split one.
 */
#include "readable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "format/cp1252.h"

std::size_t utf8length(std::string_view t)
{
    return firstutf8(t).length;
}

std::string readable(std::string_view t)
{
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        const auto c = std::uint8_t(t[i]);
        // 0 stands for what goes out as <XX>: a control character, or a byte at which no
        // well-formed character starts.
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
        // A byte that starts no character counts as 1, or the loop would stay on it for good.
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
