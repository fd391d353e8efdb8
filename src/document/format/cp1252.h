// Windows-1252 bytes as Unicode, and Unicode as Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The code point of byte b; the five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) keep their own value.
char32_t cp1252(std::uint8_t b);

// A byte string decoded and encoded as UTF-8.
std::string cp1252toutf8(std::string_view bytes);

// One code point as UTF-8.
std::string utf8(char32_t c);

// UTF-8 text as Windows-1252 bytes, or a ds1error (code ioerr::badvalue)
// that says why not: "not UTF-8 text", or the first character that the code
// page lacks, "character 'ā' (U+0101) is not in Windows-1252" (the
// character itself shown from U+0100 on).
std::string utf8tocp1252(std::string_view text);

// The Windows-1252 byte of code point c; -1 when the code page has none.
int cp1252byte(char32_t c);

// The well-formed UTF-8 character at the start of t: its code point and its
// length in bytes; length 0 when there is none (t empty, a stray or
// truncated byte, an overlong form, a surrogate, beyond U+10FFFF).
struct utf8char {
    char32_t c = 0;
    std::size_t length = 0;
};
utf8char firstutf8(std::string_view t);
