#include "commands.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int copy(const arguments& args)
{
    needfiles(args, {"FILE", "OUT"});
    auto ds1 = load(args[0]);
    save(*ds1, args[1]);
    return 0;
}
