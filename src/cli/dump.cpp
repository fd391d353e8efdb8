/*
 * Loads one file and writes it as JSON; a wrong number of arguments is refused before anything is
 * read.
 */
#include "commands.h"
#include "ds1json.h"
#include "fileerror.h"
#include "textfile.h"
#include "usage.h"

int dump(const arguments& args)
{
    if (args.size() != 1 && args.size() != 2)
        throw usageerror("dump takes FILE [OUT]");
    auto ds1 = load(args[0]);
    writetext(args.size() == 2 ? args[1] : "", [&](const textsink& put) { dumpjson(*ds1, put); });
    return 0;
}
