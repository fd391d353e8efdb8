/*
 * Paints one map or all maps of a file, each cell coloured by its first prop, and saves the
 * picture as a PNG.
 */
#include <utility>

#include "commands.h"
#include "fileerror.h"
#include "mappicture.h"
#include "options.h"
#include "palette.h"
#include "pngfile.h"
#include "usage.h"

int render(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--cell"});
    needfiles(line.files, {"FILE", "OUT"});
    const std::string map = line.value("--map", "1");
    const int pixels = number(line.value("--cell", "8"), 1, 32, "--cell");

    auto ds1 = load(line.files[0]);
    int first = 1, last = ds1->maplayers();
    // For "all" the range stays 1 to the last map.
    if (map != "all")
        first = last = mapnumber(*ds1, map);
    mappicture picture(last - first + 1, ds1->columns(), ds1->rows(), pixels);
    // Maps count from 1 and places in the picture from 0; a single map 3 is painted at 0.
    for (int L = first; L <= last; ++L)
        picture.paint(L - first, [&](int x, int y) { return cellpaint{palette[ds1->cell(L, x, y).props[0]]}; });
    savepng(std::move(picture), line.files[1]);
    return 0;
}
