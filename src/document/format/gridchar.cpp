/*
 * Moves property 1 to a Windows-1252 byte, which cp1252 then turns into a code point.
 */
#include "format/gridchar.h"

#include "format/cp1252.h"

std::uint8_t gridbyte(std::uint8_t prop1)
{
    if (prop1 == 0)
        return ' ';
    return std::uint8_t(prop1 + 169);
}

char32_t gridchar(std::uint8_t prop1)
{
    return cp1252(gridbyte(prop1));
}
