#include "displaytext.h"

#include <windows.h>

#include "utf16.h"

// The system's ANSI code page, as the program's byte strings mean it.
std::string displaytext(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(std::size_t(n > 0 ? n : 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), text.data(), n);
    return narrow(text);
}

char32_t displaychar(std::uint8_t byte)
{
    const char c = char(byte);
    wchar_t w = 0;
    // a lead byte of a double-byte code page alone is no character: the
    // byte's own value stands for it
    if (::MultiByteToWideChar(CP_ACP, 0, &c, 1, &w, 1) != 1)
        return byte;
    return w;
}
