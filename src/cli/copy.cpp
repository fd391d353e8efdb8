#include "commands.h"
#include "readds1.h"
#include "usage.h"
#include "writeds1.h"

int copy(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("copy takes FILE and OUT");
    auto ds1 = readds1(args[0]);
    writeds1(*ds1, args[1]);
    return 0;
}
