/*
 * Changes objmaps, floormaps and the order of the maps, then saves. The counts are checked before
 * FILE is loaded, but the order has to wait, as it is read against both the file's number of maps
 * and the new count.
 */
#include "commands.h"
#include "edits/mapsstep.h"
#include "format/typedtext.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int setmaps(const arguments& args)
{
    const commandline line = readcommandline(args, {"--maps", "--order"});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--maps"});
    // The pair comes back as x and y, which here hold objmaps and floormaps.
    const placetext maps = splitpair(line.value("--maps"), "--maps", "O,F");
    const int objmaps = fieldvalue(field::objmaps, maps.x, "--maps");
    const int floormaps = fieldvalue(field::floormaps, maps.y, "--maps");
    const int count = asusage("--maps", [&] { return checkmapcounts(objmaps, floormaps); });

    auto ds1 = load(line.files[0]);
    // the order's numbers name the maps of FILE
    const std::vector<int> order = asusage(
        "--order", [&] { return typedorder(line.value("--order"), ds1->maplayers(), count, typedin::argument); });
    mapsstep(*ds1, objmaps, floormaps, order, {});
    save(*ds1, line.files[1]);
    return 0;
}
