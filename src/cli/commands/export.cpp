/*
 * Two exports of a loaded file that differ in the writer they call, exportraw or exportfiltered.
 * The writer runs inside onfile with the path of OUT, as FILE is already loaded by then.
 */
#include "commands.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int rawexport(const arguments& args)
{
    const arguments files = readcommandline(args, {}).files;
    needfiles(files, {"FILE", "OUT"});
    auto ds1 = load(files[0]);
    onfile(files[1], [&] { exportraw(*ds1, files[1]); });
    return 0;
}

int filteredexport(const arguments& args)
{
    const arguments files = readcommandline(args, {}).files;
    needfiles(files, {"FILE", "OUT"});
    auto ds1 = load(files[0]);
    onfile(files[1], [&] { exportfiltered(*ds1, files[1]); });
    return 0;
}
