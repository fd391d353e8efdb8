/*
 * Prints the summary lines of a file, each converted from code page 1252 to UTF-8 and ended by a
 * newline.
 */
#include <iostream>

#include "commands.h"
#include "cp1252.h"
#include "fileerror.h"
#include "options.h"
#include "summary.h"
#include "usage.h"

int info(const arguments& args)
{
    needfiles(args, {"FILE"});
    auto ds1 = load(args[0], ds1keep::summary);  // the summary needs no cells
    for (const std::string& line : summarylines(*ds1))
        std::cout << cp1252toutf8(line) << '\n';
    return 0;
}
