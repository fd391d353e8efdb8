/*
 * Loads FILE and saves it again, so OUT is written from the loaded ds1.
 */
#include "commands.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int copy(const arguments& args)
{
    const arguments files = readcommandline(args, {}).files;
    needfiles(files, {"FILE", "OUT"});
    auto ds1 = load(files[0]);
    save(*ds1, files[1]);
    return 0;
}
