#include <utility>

#include "commands.h"
#include "io/fileerror.h"
#include "mappicture.h"
#include "options/options.h"
#include "options/usage.h"
#include "palette.h"
#include "pngfile.h"

int render(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--cell", "--beneath"});
    needfiles(line.files, {"FILE", "OUT"});
    const std::string map = line.value("--map", "1");
    const int pixels = number(line.value("--cell", "8"), 1, 32, "--cell");

    auto ds1 = load(line.files[0]);
    int first = 1, last = ds1->maplayers();
    if (map != "all")
        first = last = mapnumber(*ds1, map);
    // another map seen beneath, faint where a cell's first byte is 0
    const int beneath = line.given("--beneath") ? mapnumber(*ds1, line.value("--beneath")) : 0;
    mappicture picture(last - first + 1, ds1->columns(), ds1->rows(), pixels);
    for (int L = first; L <= last; ++L)
        picture.paint(L - first, [&](int x, int y) {
            const std::uint8_t b = ds1->cell(L, x, y).props[0];
            const std::uint8_t under = beneath ? ds1->cell(beneath, x, y).props[0] : 0;
            return cellpaint{showsbeneath(b, under) ? faint(palette[under]) : palette[b]};
        });
    savepng(std::move(picture), line.files[1]);
    return 0;
}
