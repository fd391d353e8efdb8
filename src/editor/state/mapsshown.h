// The maps the grid shows, from the top down, and how strongly each shows:
// the map edited at full strength on top (the tools paint it, the
// inspector and Find's "this map" read it), and under it, where its cells
// are 0, another map of the document seen faint (View > Map beneath; none
// at first). A cell shows the first map down whose cell there is not 0
// (cellsight), so that a layers panel grows this list: more maps, each
// with its strength, shown or hidden.
#pragma once

#include <cstdint>
#include <vector>

#include "format/ds1.h"

enum class mapstrength { full, faint };

struct shownmap {
    int map = 1;  // from 1
    mapstrength strength = mapstrength::full;
    bool operator==(const shownmap&) const = default;
};

// What the grid shows at a cell: the letter of the map edited's cell, and
// the colour of the first map down whose cell there is not 0 (the map
// edited's own where none is), at that map's strength.
struct cellsight {
    std::uint8_t letter = 0;  // the first byte of the map edited's cell
    std::uint8_t colour = 0;  // the first byte whose colour the cell shows
    mapstrength strength = mapstrength::full;
};

class mapsshown {
public:
    // The map edited: the selector's map, which may lie beyond the
    // document's maps before the first load (its cells then read 0).
    int edited() const { return layers_.front().map; }
    void edit(int map) { layers_.front().map = map; }
    // The map seen beneath, 0 for none; a map the document lacks (it has
    // count maps) is none.
    int beneath() const { return layers_.size() > 1 ? layers_[1].map : 0; }
    void beneath(int map, int count);
    // The maps of a document of count maps: the map edited the last one
    // at most, a map beneath beyond them none.
    void fit(int count);

    // The maps shown, the map edited first.
    const std::vector<shownmap>& layers() const { return layers_; }
    cellsight sight(const ds1t& ds1, int col, int row) const;

private:
    std::vector<shownmap> layers_{shownmap{}};
};
