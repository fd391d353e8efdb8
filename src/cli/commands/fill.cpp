#include "commands.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"
#include "paint/brushpaint.h"
#include "paint/floodfill.h"

// The Fill tool from a shell: the region of cells equal to the one at
// --at, reached through their sides (every equal cell of the map with
// --every), gets --with.
int fillcells(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--at", "--with"}, {"--every"});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--map", "--at", "--with"});
    const placetext at = splitplace(line.value("--at"), "--at");
    const cellt with = cellprops(line.value("--with"), "--with");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    const int col = column(*ds1, at), rw = row(*ds1, at);
    const editstep step = floodstep(*ds1, L, col, rw, onecell(with), line.given("--every"));
    save(*ds1, line.files[1]);
    writetext("", [&](const textsink& put) { put(std::to_string(step.changes.size()) + "\n"); });
    return 0;
}
