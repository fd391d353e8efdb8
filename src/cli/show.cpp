/*
 * Prints one map as text, a line for each row and a character for each cell, chosen by the cell's
 * first prop alone. The text is gathered whole and written at the end.
 */
#include <iostream>

#include "commands.h"
#include "cp1252.h"
#include "fileerror.h"
#include "gridchar.h"
#include "usage.h"

namespace {
// The grid character as printable text: control codes and the unassigned
// bytes of the code page become U+FFFD.
char32_t printable(std::uint8_t prop1)
{
    if (prop1 == 0)
        return U' ';
    // The sum wraps at 256: prop1 87 gives code 0 and 200 gives 113. So 87 to 118 land on the
    // control codes below 32 and become U+FFFD.
    std::uint8_t code = std::uint8_t(prop1 + 169);
    bool unassigned = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    if (code < 32 || code == 127 || unassigned)
        return U'\uFFFD';
    return gridchar(prop1);
}
}  // namespace

int show(const arguments& args)
{
    std::string file, map = "1";
    bool hasfile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--map") {
            if (i + 1 == args.size())
                throw usageerror("--map needs a value");
            // Steps over the value, so that it is not taken for the file; a repeated --map
            // replaces the one before.
            map = args[++i];
        } else if (args[i].starts_with("--") || hasfile) {
            throw usageerror("show takes FILE [--map N]");
        } else {
            file = args[i];
            hasfile = true;
        }
    }
    if (!hasfile)
        throw usageerror("show takes FILE [--map N]");
    auto ds1 = load(file);
    int L = mapnumber(*ds1, map);
    std::string text;
    for (int y = 0; y < ds1->rows(); ++y) {
        for (int x = 0; x < ds1->columns(); ++x)
            text += utf8(printable(ds1->cell(L, x, y).props[0]));
        text += '\n';
    }
    std::cout << text;
    return 0;
}
