// Tile names and the grid's characters are bytes in the Windows ANSI code
// page; this is how the window shows them. Each back end says which code
// page that is: the Qt back end takes Windows-1252, the Win32 back end the
// system's own ANSI code page, as any Windows program of this kind does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A byte string as text (UTF-8).
std::string displaytext(std::string_view bytes);

// One byte as a character.
char32_t displaychar(std::uint8_t byte);
