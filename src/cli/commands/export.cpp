#include "commands.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int rawexport(const arguments& args)
{
    needfiles(args, {"FILE", "OUT"});
    auto ds1 = load(args[0]);
    onfile(args[1], [&] { exportraw(*ds1, args[1]); });
    return 0;
}

int filteredexport(const arguments& args)
{
    needfiles(args, {"FILE", "OUT"});
    auto ds1 = load(args[0]);
    onfile(args[1], [&] { exportfiltered(*ds1, args[1]); });
    return 0;
}
