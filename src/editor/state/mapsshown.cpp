#include "mapsshown.h"

#include <algorithm>

#include "palette.h"

void mapsshown::beneath(int map, int count)
{
    layers_.resize(1);
    if (map >= 1 && map <= count)
        layers_.push_back({map, mapstrength::faint});
}

void mapsshown::fit(int count)
{
    edit(std::min(edited(), count));
    if (beneath() > count)
        layers_.resize(1);
}

cellsight mapsshown::sight(const ds1t& ds1, int col, int row) const
{
    const std::uint8_t letter = ds1.cell(edited(), col, row).props[0];
    cellsight s{letter, letter, mapstrength::full};
    // each map down shows where those above it are 0
    for (std::size_t k = 1; k < layers_.size(); ++k) {
        const std::uint8_t b = ds1.cell(layers_[k].map, col, row).props[0];
        if (showsbeneath(s.colour, b))
            s = {letter, b, layers_[k].strength};
    }
    return s;
}
