/*
 * Lists a document's header as lines of text, with the tile names before the line of map counts.
 */
#include "format/summary.h"

std::vector<std::string> summarylines(const ds1t& ds1)
{
    auto n = [](std::uint8_t v) { return std::to_string(v); };
    std::vector<std::string> lines{
        "Filetype: " + n(ds1.filetype), "Xsize: " + n(ds1.xsize),        "Ysize: " + n(ds1.ysize),
        "Act: " + n(ds1.act),           "Tilesnum: " + n(ds1.tiles.num),
    };
    // tiles.num is a byte that can exceed 20, so the second test keeps k inside names.
    for (int k = 0; k < ds1.tiles.num && k < ds1t::maxnames; ++k)
        lines.push_back("Tilename: " + ds1.tiles.names[k]);
    lines.push_back("Object maps: " + n(ds1.objmaps) + " Floor maps: " + n(ds1.floormaps));
    return lines;
}
