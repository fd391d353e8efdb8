// How lines of text end on this system, for text that other programs read
// as text (the block text on the clipboard and from ds1tool area). Each
// platform implements it in its own folder under src/platform/.
#pragma once

#include <string_view>

// "\n", or "\r\n" on Windows.
std::string_view textnewline();
