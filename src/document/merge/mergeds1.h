// A three-way merge of map documents, as version control merges two edits
// of one file: what each side changed from their common base, together.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "format/ds1.h"

enum class mergeside { ours, theirs };

// Where both sides changed the same thing differently. The merge takes the
// favoured side's version of it.
struct mergeconflict {
    enum class kind {
        value,    // a header value: field, with its three values
        names,    // the list of tile names, as a whole
        cell,     // a cell: map, col, row, with its three cells
        endpart,  // the end part, as a whole
        shape,    // the maps' size or number, with other changes: the whole document
    };
    explicit mergeconflict(kind k, std::string valuefield = {}) : what(k), field(std::move(valuefield)) {}

    kind what;
    std::string field;  // "filetype", "act"
    int base = 0, ours = 0, theirs = 0;
    int map = 0, col = 0, row = 0;
    cellt basecell{}, ourcell{}, theircell{};
};

struct mergeresult {
    std::unique_ptr<ds1t> merged;
    // the header values, the names, the cells in reading order, the end part;
    // or the shape alone
    std::vector<mergeconflict> conflicts;
};

// Each header value (file type, act), the tile names as a whole, each cell
// (map, column, row) and the end part as a whole is merged on its own: taken
// from the side that changed it; where both changed it to the same value,
// that value; where both changed it differently, a conflict, and the
// favoured side's. When only one side changed the maps' size or number and
// the other changed no cell, the merged document has that side's maps, and
// its header values, names and end part merged so. Any other change of
// shape (on both sides, unless to the same maps; or on one side with cells
// changed on the other) is a conflict of the whole document: the merge is
// the favoured side as it is.
mergeresult mergeds1(const ds1t& base, const ds1t& ours, const ds1t& theirs, mergeside favour);
