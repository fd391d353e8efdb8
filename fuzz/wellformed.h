// What the fuzz targets ask of a message: well-formed UTF-8, checked here on
// its own rather than by the code that made it readable.
#pragma once

#include <cstdint>
#include <string>

inline bool wellformedutf8(const std::string& t)
{
    for (std::size_t i = 0; i < t.size();) {
        auto c = std::uint8_t(t[i]);
        const std::size_t more = c < 0x80                ? 0
                                 : c >= 0xC2 && c < 0xE0 ? 1
                                 : c >= 0xE0 && c < 0xF0 ? 2
                                 : c >= 0xF0 && c < 0xF5 ? 3
                                                         : 9;
        if (more == 9 || t.size() - i <= more)
            return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((std::uint8_t(t[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}
