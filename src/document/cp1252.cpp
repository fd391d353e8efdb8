/*
 * Turns Windows-1252 bytes into code points by a table for 0x80 to 0x9F and by their own value
 * elsewhere, then writes each code point as one to four UTF-8 bytes. Byte 0x80 becomes 0x20AC and
 * then E2 82 AC.
 */
#include "cp1252.h"

namespace {
// 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

char32_t cp1252(std::uint8_t b)
{
    if (b >= 0x80 && b < 0xA0)
        return high[b - 0x80];
    return b;
}

std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        // The lead byte holds the top bits and each byte after it six more: 0xE9 gives 0xC3 0xA9.
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

std::string cp1252toutf8(std::string_view bytes)
{
    std::string s;
    // A lower bound only: bytes from 0x80 up take two or three bytes in UTF-8.
    s.reserve(bytes.size());
    for (char b : bytes)
        s += utf8(cp1252(std::uint8_t(b)));
    return s;
}
