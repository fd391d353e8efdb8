/*
 * Draws maps of one file as a PNG, in one of two ways. With --layers the chosen maps are blended
 * into a single picture; otherwise one map, or each map in a panel of its own, is drawn by its
 * cells' first bytes. Options that clash are refused before the file is loaded, while map numbers
 * wait for the loaded document, which knows how many maps it has.
 */
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "io/fileerror.h"
#include "layerblend.h"
#include "mappicture.h"
#include "options/options.h"
#include "options/usage.h"
#include "palette.h"
#include "pngfile.h"

namespace {

// --layers' maps ("all", or numbers with commas) with --strength's
// percents, 100 each when it is not given.
std::vector<shownlayer> layersof(const ds1t& ds1, const commandline& line)
{
    std::vector<shownlayer> shown;
    const std::string maps = line.value("--layers");
    // The maps keep the order of the list, and the percents of --strength follow that order.
    if (maps == "all")
        for (int L = 1; L <= ds1.maplayers(); ++L)
            shown.push_back({L, 100});
    else
        for (const std::string& part : splitlist(maps, "--layers", "N,..."))
            shown.push_back({mapnumber(ds1, part, "--layers"), 100});
    if (line.given("--strength")) {
        const std::vector<std::string> parts = splitlist(line.value("--strength"), "--strength", "P,...");
        const auto counted = [](std::size_t n, const std::string& what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        // Percents and maps pair by position, so their counts must agree: --layers 1,2,3 with
        // --strength 50 fails with "--strength gives 1 value where --layers shows 3 maps".
        if (parts.size() != shown.size())
            throw usageerror("--strength gives " + counted(parts.size(), "value") + " where --layers shows " +
                             counted(shown.size(), "map"));
        for (std::size_t i = 0; i < parts.size(); ++i)
            shown[i].strength = number(parts[i], 0, 100, "--strength");
    }
    return shown;
}

}  // namespace

int render(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--cell", "--beneath", "--layers", "--strength"});
    needfiles(line.files, {"FILE", "OUT"});
    const bool layers = line.given("--layers");
    if (layers && (line.given("--map") || line.given("--beneath")))
        throw usageerror("--layers draws its maps in one picture: leave out --map and --beneath");
    if (!layers && line.given("--strength"))
        throw usageerror("--strength needs --layers");
    const std::string map = line.value("--map", "1");
    const int pixels = number(line.value("--cell", "8"), 1, 32, "--cell");

    auto ds1 = load(line.files[0]);
    if (layers) {
        // the maps shown one over another, as the window's layers blend them
        const std::vector<shownlayer> shown = layersof(*ds1, line);
        mappicture picture(1, ds1->columns(), ds1->rows(), pixels);
        // One row of blended colours, overwritten as the painting moves to another row.
        std::vector<rgb> colours(std::size_t(ds1->columns()));
        // No row is -1, so the first cell painted always has its row blended. Later cells of that
        // row only look up their column; without this test the whole row would be blended again
        // for each cell.
        int blendedrow = -1;
        picture.paint(0, [&](int x, int y) {
            if (y != blendedrow)
                layeredrow(*ds1, shown, blendedrow = y, colours);
            return cellpaint{colours[std::size_t(x)]};
        });
        savepng(std::move(picture), line.files[1]);
        return 0;
    }
    int first = 1, last = ds1->maplayers();
    if (map != "all")
        first = last = mapnumber(*ds1, map);
    // another map seen beneath, faint where a cell's first byte is 0
    const int beneath = line.given("--beneath") ? mapnumber(*ds1, line.value("--beneath")) : 0;
    // One panel for each map drawn. For map 3 alone, first and last are both 3, which gives 1
    // panel, and L - first paints panel 0.
    mappicture picture(last - first + 1, ds1->columns(), ds1->rows(), pixels);
    for (int L = first; L <= last; ++L)
        picture.paint(L - first, [&](int x, int y) {
            const std::uint8_t b = ds1->cell(L, x, y).props[0];
            // Map numbers start at 1, so 0 can mean that no map lies beneath; the lower byte then
            // counts as 0.
            const std::uint8_t under = beneath ? ds1->cell(beneath, x, y).props[0] : 0;
            return cellpaint{showsbeneath(b, under) ? faint(palette[under]) : palette[b]};
        });
    savepng(std::move(picture), line.files[1]);
    return 0;
}
