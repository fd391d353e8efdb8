// How one side of a merge lays out its base's maps: as git matches a file
// renamed on one branch by its content, each of the side's maps is matched
// to the base map it most resembles, and contents moved by whole cells are
// found by the offset under which most cells agree.
#pragma once

#include <cstddef>
#include <vector>

#include "format/ds1.h"

// The side's map i (from 0) holds base map from[i] (from 0), its cell (x, y)
// the base map's cell (x - dx, y - dy); cells that fall outside the base
// map are the side's own.
struct mapalignment {
    std::vector<int> from;
    int dx = 0, dy = 0;

    // Every map at its own place, not moved.
    bool byplace() const;
    bool operator==(const mapalignment&) const = default;

    // The place alignment of a document of n maps.
    static mapalignment places(int n);
};

// How side, of base's shape (sizes and number of maps), lays out base's maps.
// A side whose maps are base's in another order is aligned through that
// order when each map it moved agrees with its base map in more than half
// of its cells, and better than with the base map at its own place, and
// the maps so matched are a reordering of all of them. Otherwise, when some
// map agrees with the base map at its place in half of its cells or fewer,
// every map is aligned through the one offset (dx, dy) under which more than
// half of all cells agree, and more than at no offset, if there is one.
// Anything else is aligned by place.
mapalignment alignmaps(const ds1t& base, const ds1t& side);

// Cells of side's map L (from 0) under alignment that differ from the base
// cell they came from (those that came from no base cell left out).
std::size_t changedcells(const ds1t& base, const ds1t& side, const mapalignment& alignment, int L);
