/*
 * Prints the four props of one cell as decimal numbers; FILE is loaded before MAP, X and Y are
 * read, because their ranges come from it.
 */
#include <iostream>

#include "commands.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int cell(const arguments& args)
{
    const arguments files = readcommandline(args, {}).files;
    needfiles(files, {"FILE", "MAP", "X", "Y"});
    auto ds1 = load(files[0]);
    const cellt& c = ds1->cell(mapnumber(*ds1, files[1], "MAP"), number(files[2], 0, ds1->xsize, "X"),
                               number(files[3], 0, ds1->ysize, "Y"));
    std::cout << int(c.props[0]) << ' ' << int(c.props[1]) << ' ' << int(c.props[2]) << ' ' << int(c.props[3]) << '\n';
    return 0;
}
