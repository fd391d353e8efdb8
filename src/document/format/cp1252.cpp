/*
 * Converts text between Windows-1252 bytes and UTF-8, with single code points as the middle step.
 * One way, each byte is looked up and encoded. The other way, firstutf8 takes one character at a
 * time off the front and cp1252byte finds its byte. The helpers report failure by a length of 0 or
 * by -1, and utf8tocp1252 turns either into a ds1error, so no partly converted text is returned.
 */
#include "format/cp1252.h"

#include <cstdio>

#include "format/ds1error.h"

namespace {
// 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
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
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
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
    s.reserve(bytes.size());
    for (char b : bytes)
        s += utf8(cp1252(std::uint8_t(b)));
    return s;
}

int cp1252byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return int(c);
    // U+20AC gives 0x80 and U+0081, which stands in the table as itself, gives 0x81. U+0080 is not
    // in the table and ends in -1.
    for (int b = 0x80; b < 0xA0; ++b)
        if (high[b - 0x80] == c)
            return b;
    return -1;
}

utf8char firstutf8(std::string_view t)
{
    if (t.empty())
        return {};
    const auto lead = std::uint8_t(t[0]);
    // Leads from 0x80 to 0xC1 are continuation bytes or could only start overlong forms, and those
    // from 0xF5 up would pass U+10FFFF, so both get 0.
    const std::size_t n = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text fails here, before the loop below could read past
    // it.
    if (n == 0 || n > t.size())
        return {};
    // The mask strips the length bits from the lead, then each further byte adds six bits: E2 82
    // AC runs through 0x2, 0x82 and 0x20AC.
    char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = std::uint8_t(t[k]);
        if ((b & 0xC0) != 0x80)
            return {};
        c = (c << 6) | (b & 0x3F);
    }
    // no overlong forms, surrogates or code points beyond U+10FFFF
    if ((n == 3 && c < 0x800) || (c >= 0xD800 && c < 0xE000) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
        return {};
    return {c, n};
}

std::string utf8tocp1252(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const utf8char u = firstutf8(text.substr(i));
        // The rest of the text is not empty inside the loop, so a length of 0 can only mean
        // malformed input.
        if (u.length == 0)
            throw ds1error(ioerr::badvalue, "not UTF-8 text");
        const int b = cp1252byte(u.c);
        if (b < 0) {
            // The longest code, U+10FFFF, needs nine bytes with its closing zero.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(u.c));
            // (below U+0100 only the C1 control codes lack a byte: no glyph)
            std::string message = "character ";
            if (u.c >= 0x100)
                message.append("'").append(utf8(u.c)).append("' (").append(code).append(")");
            else
                message.append(code);
            throw ds1error(ioerr::badvalue, message.append(" is not in Windows-1252"));
        }
        bytes += char(b);
        // Moves on by the bytes of the UTF-8 character, not by the one byte written.
        i += u.length;
    }
    return bytes;
}
