#include "commands.h"
#include "ds1json.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"

int dump(const arguments& args)
{
    needfiles(args, {"FILE", "OUT"}, 1);
    auto ds1 = load(args[0]);
    writetext(args.size() == 2 ? args[1] : "", [&](const textsink& put) { dumpjson(*ds1, put); });
    return 0;
}
