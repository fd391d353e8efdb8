/*
 * Converts between UTF-8 and UTF-16, asking Windows first for the length and then filling a string
 * of that size. widen is for file names: it refuses malformed input and hands the result to
 * longpath. towide and narrow are for text, and let Windows put a replacement for what it can't
 * convert.
 */
#include "utf16.h"

#include <windows.h>

#include "format/ds1error.h"
#include "longpath.h"

std::wstring widen(const std::string& utf8)
{
    // Windows treats a length of 0 as an error, so without this an empty name would throw.
    if (utf8.empty())
        return {};
    int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (n <= 0)
        throw ds1error(ioerr::invalidfilename);
    std::wstring out(std::size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), out.data(), n);
    return longpath(out);
}

std::wstring towide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n > 0 ? n : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& utf16)
{
    if (utf16.empty())
        return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n > 0 ? n : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}
