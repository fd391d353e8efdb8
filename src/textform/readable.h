// Text that the user gave, made fit to show in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 character at the start of t, or 0
// (also for an empty t).
std::size_t utf8length(std::string_view t);

// t for a message: each byte that is not part of a well-formed UTF-8
// character, and each control character (tab, line ends, ...), shown as <XX>
// with its value in hex.
std::string readable(std::string_view t);

// The first whole characters of t that fit into size bytes.
std::string_view head(std::string_view t, std::size_t size);

// t readable, and when it holds more than limit bytes, its first characters
// that fit into limit - 3 bytes followed by "...".
std::string shortened(std::string_view t, std::size_t limit);
