/*
 * Prints one map as text, a character for each cell and a line for each row. The whole text is put
 * together before it is printed.
 */
#include <iostream>

#include "commands.h"
#include "format/cp1252.h"
#include "format/gridchar.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

namespace {
// The grid character as printable text: control codes and the unassigned
// bytes of the code page become U+FFFD.
char32_t printable(std::uint8_t prop1)
{
    // Zero is taken out first, as it would otherwise become code 169, which passes the tests
    // below.
    if (prop1 == 0)
        return U' ';
    // The sum wraps at 256: 100 gives 269 - 256 = 13, a control code, so it shows as U+FFFD.
    std::uint8_t code = std::uint8_t(prop1 + 169);
    bool unassigned = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    if (code < 32 || code == 127 || unassigned)
        return U'\uFFFD';
    return gridchar(prop1);
}
}  // namespace

int show(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map"});
    needfiles(line.files, {"FILE"});
    auto ds1 = load(line.files[0]);
    int L = mapnumber(*ds1, line.value("--map", "1"));
    std::string text;
    for (int y = 0; y < ds1->rows(); ++y) {
        for (int x = 0; x < ds1->columns(); ++x)
            text += utf8(printable(ds1->cell(L, x, y).props[0]));
        text += '\n';
    }
    std::cout << text;
    return 0;
}
