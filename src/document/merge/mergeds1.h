// A three-way merge of map documents, as version control merges two edits
// of one file: what each side changed from their common base, together.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "format/ds1.h"

enum class mergeside { ours, theirs };

// Where both sides changed the same thing differently. The merge takes the
// favoured side's version of it. Maps and places are the merged document's.
struct mergeconflict {
    enum class kind {
        value,    // a header value: field, with its three values
        names,    // the list of tile names, as a whole
        cells,    // a rectangle of cells, map and col, row to col2, row2 (with the three cells of a single one)
        map,      // a map as a whole: map, and why
        endpart,  // the end part, as a whole
        shape,    // the maps' size or number, with other changes: the whole document, and why
    };
    explicit mergeconflict(kind k, std::string text = {}) : what(k), field(std::move(text)) {}

    kind what;
    std::string field;  // a value's name ("filetype", "act"); why a map or the shape conflicts
    int base = 0, ours = 0, theirs = 0;
    int map = 0, col = 0, row = 0, col2 = 0, row2 = 0;
    cellt basecell{}, ourcell{}, theircell{};

    // The cells of a rectangle of cells; 0 for the others.
    std::size_t cells() const
    {
        return what == kind::cells ? std::size_t(col2 - col + 1) * std::size_t(row2 - row + 1) : 0;
    }
};

struct mergeresult {
    std::unique_ptr<ds1t> merged;
    // the header values, the names, the maps' conflicts in the order of
    // their maps (a map's rectangles by their first cell in reading order),
    // the end part; or the shape alone
    std::vector<mergeconflict> conflicts;
};

// Before any cell is merged, each side's maps are aligned to the base's
// (mapalignment.h): a side that reordered the maps or moved their contents
// by whole cells is merged through that, so that the other side's edits land
// on the cells they were made on, and the merged document has the moved
// side's layout. Then each header value (file type, act), the tile names as
// a whole, each cell (map, column, row) and the end part as a whole is
// merged on its own: taken from the side that changed it; where both changed
// it to the same value, that value; where both changed it differently, a
// conflict, and the favoured side's. Conflicting cells are reported as
// rectangles: runs along a row, joined with the same run of the rows below.
// A map that one side rewrote (more than half of its cells changed) while
// the other changed cells of it otherwise, or that one side moved while the
// other edited cells moved off it, is a conflict as a whole: the favoured
// side's map. Both sides moving the maps differently is a conflict of the
// whole document. When only one side changed the maps' size or number and
// the other changed no cell, the merged document has that side's maps, and
// its header values, names and end part merged so. Any other change of shape
// (on both sides, unless to the same maps; or on one side with cells changed
// on the other) is a conflict of the whole document: the merge is the
// favoured side as it is.
//
// With no base (base is nullptr: a file added on both sides), the merge is
// two-way: whatever is the same on both sides is kept, and everything else
// is a conflict.
mergeresult mergeds1(const ds1t* base, const ds1t& ours, const ds1t& theirs, mergeside favour);
