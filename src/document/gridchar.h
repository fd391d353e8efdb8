// The one character the grid shows for a cell.
#pragma once

#include <cstdint>

// " " for property 1 = 0, else the Windows-1252 character (b + 169) mod 256
// (152 shows "A"; 87 gives the character with code 0).
char32_t gridchar(std::uint8_t prop1);
