/*
 * Gives the cells of a rectangle on one map the same value and saves the result as OUT. The
 * rectangle and the value are first read as text; the map number and the area are settled against
 * the document once it is loaded.
 */
#include "commands.h"
#include "edits/editops.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int setcells(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--at", "--props"});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--map", "--at", "--props"});
    const areatext at = splitarea(line.value("--at"), "--at");
    const cellt value = cellprops(line.value("--props"), "--props");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    fillstep(*ds1, L, cellarea(*ds1, at), value);
    save(*ds1, line.files[1]);
    return 0;
}
