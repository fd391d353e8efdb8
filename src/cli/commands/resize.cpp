/*
 * Changes the width and height of a file's maps, with an optional offset, and saves the result as
 * OUT. Both pairs are parsed before the load, so a malformed one is reported without reading FILE.
 */
#include "commands.h"
#include "edits/resizestep.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int resize(const arguments& args)
{
    const commandline line = readcommandline(args, {"--size", "--offset"});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--size"});
    const placetext size = splitpair(line.value("--size"), "--size", "W,H");
    const placetext offset = splitpair(line.value("--offset", "0,0"), "--offset", "DX,DY");
    const int columns = fieldvalue(field::columns, size.x, "--size");
    const int rows = fieldvalue(field::rows, size.y, "--size");
    const int dx = fieldvalue(field::offsetx, offset.x, "--offset");
    const int dy = fieldvalue(field::offsety, offset.y, "--offset");

    auto ds1 = load(line.files[0]);
    // Works on the loaded document itself, which is why the save comes after it.
    resizestep(*ds1, columns, rows, dx, dy, {});
    save(*ds1, line.files[1]);
    return 0;
}
