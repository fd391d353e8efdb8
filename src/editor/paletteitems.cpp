/*
 * Turns a census entry into its list text, colour and cell, unpacking the value that holds the
 * cell's four bytes.
 */
#include "paletteitems.h"

#include "displaytext.h"
#include "format/gridchar.h"
#include "gridspeech.h"
#include "palette.h"

cellt palettecell(const censusentry& entry)
{
    // The first byte is the highest: 0x98000000 gives 152 0 0 0.
    const std::uint32_t v = entry.value;
    return cellt{{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}};
}

std::string paletteitem(const censusentry& entry)
{
    const cellt cell = palettecell(entry);
    const cellbytes bytes{cell.props[0], cell.props[1], cell.props[2], cell.props[3]};
    return cellname(displaychar(gridbyte(bytes[0])), &bytes) + ": " + std::to_string(entry.count) +
           (entry.count == 1 ? " cell" : " cells");
}

std::uint32_t palettecolour(const censusentry& entry)
{
    // The first byte alone, 0 to 255, picks the colour.
    const rgb c = palette[entry.value >> 24];
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}
