/*
 * Prints the four props of one cell on a line, separated by spaces.
 */
#include <iostream>

#include "commands.h"
#include "fileerror.h"
#include "options.h"
#include "usage.h"

int cell(const arguments& args)
{
    needfiles(args, {"FILE", "MAP", "X", "Y"});
    auto ds1 = load(args[0]);
    const cellt& c = ds1->cell(mapnumber(*ds1, args[1]), column(*ds1, args[2]), row(*ds1, args[3]));
    // The int casts print numbers; a uint8_t would go out as a character.
    std::cout << int(c.props[0]) << ' ' << int(c.props[1]) << ' ' << int(c.props[2]) << ' ' << int(c.props[3]) << '\n';
    return 0;
}
