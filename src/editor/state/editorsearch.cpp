// The editor state's Find, Replace and Count.
#include "editorstate.h"

#include <string>
#include <utility>

shown editorstate::find(const cellpattern& pattern, searchwhere where)
{
    search_.pattern = pattern;
    // The scope is worked out once, here: findagain keeps searching these cells even when the
    // selection has changed since.
    search_.scope = scopeof(where, maps_.edited(), selection_);
    return findfrom(searchway::next);
}

shown editorstate::findagain(searchway way)
{
    return search_.scope ? findfrom(way) : shown{};
}

// The last Find's match after (or before) the current cell, shown on its
// map with only it selected and the keyboard's focus on the grid.
shown editorstate::findfrom(searchway way)
{
    // The search starts from the current cell, and a match becomes current below, so each repeat
    // goes on from the last match.
    const std::optional<cellplace> at = findcell(*ds1_, search_.pattern, *search_.scope,
                                                 {maps_.edited(), selection_.current.col, selection_.current.row}, way);
    shown s;
    if (!at) {
        s.message = "No cell matches.";
        return s;
    }
    // This comes before the selection is set, because choosemap selects the current cell alone and
    // drops the shape; a shape therefore stays only when the match is on the map already edited.
    if (at->map != maps_.edited())
        s = choosemap(at->map);
    // a selection of another shape stays, the cell found current among it
    selection_ = {{at->col, at->row}, gridselection::at({at->col, at->row}).area, selection_.shape};
    s.current = selection_.current;
    s.selection = selection_.area;
    s.shape = selection_.shape;
    s.inspector = true;
    s.focusgrid = true;
    return s;
}

shown editorstate::replace(const cellpattern& pattern, const cellreplacement& replacement, searchwhere where)
{
    search_.pattern = pattern;
    search_.replacement = replacement;
    editstep step = replacestep(*ds1_, pattern, replacement, scopeof(where, maps_.edited(), selection_));
    // The count, and below it the view, are taken before the step is moved into the history.
    const std::size_t changed = step.changes.size();
    shown s;
    if (changed) {
        const editview shows = step;
        saved_.record(history_, std::move(step));
        // False, as only cells changed: the last Find's scope stays and findagain can go on. The
        // message is set afterwards because this assignment replaces s.
        s = showstep(shows, false);
    }
    s.message = std::to_string(changed) + " cells replaced.";
    return s;
}

shown editorstate::count(const cellpattern& pattern, searchwhere where)
{
    search_.pattern = pattern;
    shown s;
    if (where == searchwhere::everymap) {
        std::size_t all = 0;
        // Maps are numbered from 1. Two maps with 3 and 5 matches give the lines "Map 1: 3", "Map
        // 2: 5" and "Every map: 8".
        for (int L = 1; L <= ds1_->maplayers(); ++L) {
            const std::size_t n = countcells(*ds1_, pattern, cellscope::wholemap(L));
            s.message += "Map " + std::to_string(L) + ": " + std::to_string(n) + "\n";
            all += n;
        }
        s.message += "Every map: " + std::to_string(all);
    } else {
        s.message = "Map " + std::to_string(maps_.edited()) +
                    (where == searchwhere::selection ? ", the selection: " : ": ") +
                    std::to_string(countcells(*ds1_, pattern, scopeof(where, maps_.edited(), selection_)));
    }
    return s;
}
