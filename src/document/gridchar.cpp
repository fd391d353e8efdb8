/*
 * Shifts a property byte to a displayed character, wrapping at 256: 200 gives 113, "q".
 */
#include "gridchar.h"

#include "cp1252.h"

char32_t gridchar(std::uint8_t prop1)
{
    if (prop1 == 0)
        return U' ';
    return cp1252(std::uint8_t(prop1 + 169));
}
