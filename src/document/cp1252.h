// Windows-1252 bytes as Unicode.
#pragma once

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
