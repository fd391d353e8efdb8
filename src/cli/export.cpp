#include "commands.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "readds1.h"
#include "usage.h"

int rawexport(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("export-raw takes FILE and OUT");
    exportraw(*readds1(args[0]), args[1]);
    return 0;
}

int filteredexport(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("export-filtered takes FILE and OUT");
    exportfiltered(*readds1(args[0]), args[1]);
    return 0;
}
