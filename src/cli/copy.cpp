/*
 * Loads FILE and saves it as OUT with no edit between.
 */
#include "commands.h"
#include "fileerror.h"
#include "options.h"
#include "usage.h"

int copy(const arguments& args)
{
    needfiles(args, {"FILE", "OUT"});
    auto ds1 = load(args[0]);
    save(*ds1, args[1]);
    return 0;
}
