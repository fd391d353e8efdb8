// What Find, Replace and Count remember between their dialogs: the last
// pattern and replacement typed, and where the last Find looked, once there
// has been one (Find next and Find previous look there again). A load, New
// and a change of the document as a whole forget the scope: its map or
// selection may be another now.
#pragma once

#include <optional>

#include "gridselection.h"
#include "search/cellpattern.h"
#include "search/cellsearch.h"

// Where a search looks, as the dialogs offer it.
enum class searchwhere { everymap, thismap, selection };

// The cells of where on the map edited with its selection.
cellscope scopeof(searchwhere where, int map, const gridselection& selection);

struct findmemory {
    cellpattern pattern;
    cellreplacement replacement;
    std::optional<cellscope> scope;  // the last Find's
};
