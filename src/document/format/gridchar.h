// The one character the grid shows for a cell.
#pragma once

#include <cstdint>

// The byte: " " for property 1 = 0, else (b + 169) mod 256.
std::uint8_t gridbyte(std::uint8_t prop1);

// That byte as a Windows-1252 character (152 shows "A"; 87 gives the
// character with code 0).
char32_t gridchar(std::uint8_t prop1);
