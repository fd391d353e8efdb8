/*
 * Two exports that differ only in the exporter they call: each loads FILE and writes OUT.
 */
#include "commands.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "fileerror.h"
#include "usage.h"

int rawexport(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("export-raw takes FILE and OUT");
    auto ds1 = load(args[0]);
    // Runs under OUT's name, since FILE is already loaded by then.
    onfile(args[1], [&] { exportraw(*ds1, args[1]); });
    return 0;
}

int filteredexport(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("export-filtered takes FILE and OUT");
    auto ds1 = load(args[0]);
    onfile(args[1], [&] { exportfiltered(*ds1, args[1]); });
    return 0;
}
