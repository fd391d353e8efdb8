#include "displaytext.h"

#include "format/cp1252.h"

// Qt runs where there is no ANSI code page: Windows-1252 stands for it.
std::string displaytext(std::string_view bytes)
{
    return cp1252toutf8(bytes);
}

char32_t displaychar(std::uint8_t byte)
{
    return cp1252(byte);
}
