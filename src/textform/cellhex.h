// Bytes and cells as hex digits, the way the text forms write them: two
// digits a byte, lower case written, upper case read too; a cell is its four
// property bytes in order, eight digits.
#pragma once

#include <cstdint>

#include "format/ds1.h"

// Writes b's two digits at p; the position after them.
char* hexbyte(char* p, std::uint8_t b);

// Writes c's eight digits at p; the position after them.
char* hexcell(char* p, const cellt& c);

// The value of hex digit c, or -1.
int hexvalue(char c);

// The byte that the two digits at p give; false when they are not hex digits.
bool readhexbyte(const char* p, std::uint8_t& b);

// The cell that the eight digits at p give; false when they are not hex digits.
bool readhexcell(const char* p, cellt& c);
