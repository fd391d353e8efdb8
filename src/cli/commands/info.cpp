/*
 * Prints the summary of one file, its lines converted from cp1252 to UTF-8. The case of many files
 * goes to infofiles first, since needfiles below wants a single FILE.
 */
#include <iostream>

#include "commands.h"
#include "filecommands.h"
#include "format/cp1252.h"
#include "format/summary.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"
#include "run/manyrun.h"

int info(const arguments& args)
{
    const commandline line = readcommandline(args, {"--jobs"}, {"--quiet", "--null", "--hidden", "--follow"});
    if (manyfiles(line))
        return infofiles(line);
    needfiles(line.files, {"FILE"});
    auto ds1 = load(line.files[0], ds1keep::summary);  // the summary needs no cells
    for (const std::string& summary : summarylines(*ds1))
        std::cout << cp1252toutf8(summary) << '\n';
    return 0;
}
