/*
 * Gives the cells of an area in one map the same four props and saves the result as a second file.
 * The map number and corners are checked only after loading, since their limits come from the
 * file.
 */
#include "commands.h"
#include "editops.h"
#include "fileerror.h"
#include "options.h"
#include "usage.h"

int setcells(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--at", "--props"});
    if (line.files.size() != 2 || !line.given("--map") || !line.given("--at") || !line.given("--props"))
        throw usageerror("set takes FILE OUT --map N --at X,Y[:X2,Y2] --props A,B,C,D");
    const areatext at = splitarea(line.value("--at"), "--at");
    const cellt value = cellprops(line.value("--props"), "--props");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    fillstep(*ds1, L, cellarea(*ds1, at), value);
    save(*ds1, line.files[1]);
    return 0;
}
