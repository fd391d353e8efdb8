// The editor's undo and redo: the edits made on the document, each with the
// bytes of the cells it changed before and after it, as a list of steps and
// a mark between the steps done and the steps undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cellblock.h"
#include "ds1.h"

// One edit: the cells that it changed, each on its own map (one edit may
// change cells of several maps), the map and cell it was aimed at (a drag's
// release cell, an area's top-left corner), which undo and redo show and
// make current again, and the cells that were selected when it was made,
// which they select again.
struct editstep {
    // A replace over every cell of a full document keeps 1.3 million of
    // these: eleven bytes each.
    struct change {
        std::uint8_t map = 1;            // 1 to ds1t::maxmaps
        std::uint8_t col = 0, row = 0;   // 0 to ds1t::maxside - 1
        cellt before{}, after{};

        change() = default;
        change(int L, int x, int y, const cellt& from, const cellt& to)
            : map(std::uint8_t(L)), col(std::uint8_t(x)), row(std::uint8_t(y)), before(from), after(to)
        {
        }
    };

    int map = 1;   // the map shown with the edit
    int col = 0, row = 0;
    cellrect selection;
    std::vector<change> changes;   // at most one entry a cell
};
static_assert(sizeof(editstep::change) == 11);

// The drag edit (dragcell) made on ds1, returned as a step with the cells
// whose bytes it changed; a step without changes when it changed none.
editstep dragstep(ds1t& ds1, int map, std::uint8_t downcol, std::uint8_t downrow,
                  std::uint8_t upcol, std::uint8_t uprow, bool move);

class edithistory {
public:
    // Takes a step that has been made on the document. A step without
    // changes is not kept; any other drops the steps undone before it.
    void record(editstep step);

    // Gives the cells of the last step done their bytes from before it and
    // returns that step; nullptr, changing nothing, when no step is done.
    const editstep* undo(ds1t& ds1);
    // Makes the first step undone again: its cells get their bytes from
    // after it. Returns that step; nullptr, changing nothing, when none is
    // undone.
    const editstep* redo(ds1t& ds1);

    // Forgets every step, for a document that has been replaced.
    void clear();

    std::size_t undoable() const { return done_; }
    std::size_t redoable() const { return steps_.size() - done_; }

private:
    std::vector<editstep> steps_;
    std::size_t done_ = 0;   // steps_[0, done_) are done, the rest undone
};
