#include <utility>

#include "commands.h"
#include "fileerror.h"
#include "mappicture.h"
#include "palette.h"
#include "pngfile.h"
#include "usage.h"

int render(const arguments& args)
{
    const char* const form = "render takes FILE OUT [--map N|all] [--cell PIXELS]";
    std::string map = "1", cell = "8";
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--map" || a == "--cell") {
            if (i + 1 == args.size())
                throw usageerror(a + " needs a value");
            (a == "--map" ? map : cell) = args[++i];
        } else if (a.starts_with("--")) {
            throw usageerror("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2)
        throw usageerror(form);
    const int pixels = number(cell, 1, 32, "--cell");

    auto ds1 = load(files[0]);
    int first = 1, last = ds1->maplayers();
    if (map != "all")
        first = last = mapnumber(*ds1, map);
    mappicture picture(last - first + 1, ds1->columns(), ds1->rows(), pixels);
    for (int L = first; L <= last; ++L)
        picture.paint(L - first, [&](int x, int y) { return cellpaint{palette[ds1->cell(L, x, y).props[0]]}; });
    savepng(std::move(picture), files[1]);
    return 0;
}
