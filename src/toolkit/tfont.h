// A font as the layout gives it.
#pragma once

#include <string>

enum class TFontCharset { Ansi, EastEurope };

struct TFont {
    std::string Name;  // the family, e.g. "Courier New"
    int Height = 11;   // the character height in pixels (the em, without leading)
    bool Bold = false;
    TFontCharset Charset = TFontCharset::Ansi;
};
