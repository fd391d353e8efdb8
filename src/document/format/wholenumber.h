// Whole numbers as the program reads them wherever they are typed: plain
// decimal digits, with a '-' before them only where the value may be
// negative, and nothing else: no '+', no space, no other character. A
// dialog's field drops the spaces around what was typed first (typedtext.h);
// ds1tool takes its arguments as they are.
#pragma once

#include <string_view>

// What a text read as a number from lo to hi is.
enum class wholeread {
    number,      // a number from lo to hi
    outside,     // a number as written above, but outside lo to hi
    notanumber,  // anything else
};

// text as a whole number from lo to hi; value is set when it is one.
wholeread readwhole(std::string_view text, int lo, int hi, int& value);
