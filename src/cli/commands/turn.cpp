// flip and rotate: the one edit of Edit's Flip and Rotate (turnstep.h) on
// the cells of a rectangle.
#include <string>

#include "commands.h"
#include "edits/turnstep.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"

namespace {

// The rectangle of --at on --map turned as given, or as other with the
// switch named, saved as OUT.
int turnarea(const arguments& args, blockturn turn, const std::string& switchname, blockturn other)
{
    const commandline line = readcommandline(args, {"--map", "--at"}, {switchname});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--map", "--at"});
    const areatext at = splitarea(line.value("--at"), "--at");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    const cellselection area = cellselection::rectangle(ds1->columns(), ds1->rows(), cellarea(*ds1, at));
    const turnedcells turned = turnstep(*ds1, L, area, line.given(switchname) ? other : turn);
    save(*ds1, line.files[1]);
    // the cells changed, as fill and draw tell them
    writetext("", [&](const textsink& put) { put(std::to_string(turned.step.changes.size()) + "\n"); });
    return 0;
}

}  // namespace

int flip(const arguments& args)
{
    return turnarea(args, blockturn::leftright, "--vertical", blockturn::topbottom);
}

int rotate(const arguments& args)
{
    return turnarea(args, blockturn::clockwise, "--anticlockwise", blockturn::anticlockwise);
}
