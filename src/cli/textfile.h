// Whole text files in and out, with the file named in their errors.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Receives text in pieces.
using textsink = std::function<void(std::string_view)>;

// The whole of file, read as a map file is, with the same errors.
std::string readtext(const std::string& file);

// Writes the text that write gives its sink to file like Save (through a
// temporary file), or to standard output when file is empty.
void writetext(const std::string& file, const std::function<void(const textsink&)>& write);
