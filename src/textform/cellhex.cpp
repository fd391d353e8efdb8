/*
 * Turns bytes and cells into hex digits and back in the caller's memory: the cell functions pass
 * the four property bytes through the byte functions, high digit first, so 0x7f is written as 7
 * then f and read back as 7 * 16 + 15.
 */
#include "cellhex.h"

#include <cstddef>

namespace {
constexpr char hexdigits[] = "0123456789abcdef";
}

char* hexbyte(char* p, std::uint8_t b)
{
    *p++ = hexdigits[b >> 4];
    *p++ = hexdigits[b & 15];
    return p;
}

char* hexcell(char* p, const cellt& c)
{
    for (std::uint8_t b : c.props)
        p = hexbyte(p, b);
    return p;
}

int hexvalue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool readhexbyte(const char* p, std::uint8_t& b)
{
    const int hi = hexvalue(p[0]), lo = hexvalue(p[1]);
    if (hi < 0 || lo < 0)
        return false;
    b = std::uint8_t(hi * 16 + lo);
    return true;
}

bool readhexcell(const char* p, cellt& c)
{
    // On a bad pair, the bytes before it are already stored in c.
    for (int k = 0; k < 4; ++k)
        if (!readhexbyte(p + std::ptrdiff_t(2) * k, c.props[k]))
            return false;
    return true;
}
