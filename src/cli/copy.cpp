#include "commands.h"
#include "fileerror.h"
#include "usage.h"

int copy(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("copy takes FILE and OUT");
    auto ds1 = load(args[0]);
    save(*ds1, args[1]);
    return 0;
}
