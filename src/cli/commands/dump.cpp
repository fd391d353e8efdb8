/*
 * Dumps a ds1 as JSON text to OUT; when OUT is left out, writetext gets the empty name, as in
 * commands that print.
 */
#include "commands.h"
#include "ds1json.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"

int dump(const arguments& args)
{
    const arguments files = readcommandline(args, {}).files;
    needfiles(files, {"FILE", "OUT"}, 1);
    auto ds1 = load(files[0]);
    writetext(files.size() == 2 ? files[1] : "", [&](const textsink& put) { dumpjson(*ds1, put); });
    return 0;
}
