// Names are UTF-8 inside the program and UTF-16 at the Windows API.
#pragma once

#include <string>

// A UTF-8 file name as the file API takes it: UTF-16, with the \\?\ prefix
// when it is too long for the old limit (longpath.h); "Invalid filename"
// when it is not UTF-8.
std::wstring widen(const std::string& utf8);

// UTF-8 text as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring towide(const std::string& utf8);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string narrow(const std::wstring& utf16);
