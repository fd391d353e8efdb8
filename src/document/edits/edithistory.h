// The editor's undo and redo: the edits made on the document, each with the
// bytes of the cells it changed before and after it, or with what a change
// of the whole document removed or replaced, as a list of steps and a mark
// between the steps done and the steps undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "edits/cellblock.h"
#include "format/ds1.h"
#include "select/cellselection.h"

// What the window shows with an edit: the map, its current cell (the
// edit's target: a drag's release cell, an area's top-left corner) and the
// cells selected: the rectangle selection, or when the edit was made on a
// selection of another shape, shape's cells (selection their bounding
// rectangle).
struct editview {
    int map = 1;
    int col = 0, row = 0;
    cellrect selection;
    std::shared_ptr<const cellselection> shape = {};  // none for a rectangle
};

// A change of the document beyond the bytes of some cells: its header, its
// tile names, the size of its maps or the maps themselves (headerstep.h,
// namesstep.h, resizestep.h, mapsstep.h). It keeps only what it removed or
// replaced, and what the window shows after it is undone and redone, whose
// maps and cells may differ.
class wholechange {
public:
    virtual ~wholechange() = default;

    // Puts back the document as it was before the change, from the document
    // as the change left it. Nothing changes when it throws (out of memory).
    virtual void undo(ds1t& ds1) = 0;
    // Makes the change again, on the document as undo left it; the same.
    virtual void redo(ds1t& ds1) = 0;
    // The bytes that the change holds: itself and what it keeps of the
    // document (the cells of removed maps, the names it swaps in).
    virtual std::size_t bytes() const = 0;

    editview before;  // shown after an undo: the view the change was made in
    editview after;   // shown after the change and its redo
};

// One edit: the cells that it changed, each on its own map (one edit may
// change cells of several maps), or a change of the whole document; and
// what undo and redo show (its editview: the map and the target cell they
// make current again, and the cells that they select again). A step holds
// either cells or a whole change, never both.
struct editstep : editview {
    // A replace over every cell of a full document keeps 1.3 million of
    // these: eleven bytes each.
    struct change {
        std::uint8_t map = 1;           // 1 to ds1t::maxmaps
        std::uint8_t col = 0, row = 0;  // 0 to ds1t::maxside - 1
        cellt before{}, after{};

        change() = default;
        change(int L, int x, int y, const cellt& from, const cellt& to)
            : map(std::uint8_t(L)), col(std::uint8_t(x)), row(std::uint8_t(y)), before(from), after(to)
        {
        }
    };

    std::vector<change> changes;  // at most one entry a cell
    // A change of more than cells; the window then shows the whole document
    // anew (the maps' count and size, the summary). Empty for a cell edit.
    std::unique_ptr<wholechange> whole;
};
static_assert(sizeof(editstep::change) == 11);

// The bytes that a step holds: itself, its cells' changes and its whole
// change.
std::size_t stepbytes(const editstep& step);

// The step of a whole change that has been made on the document: shown with
// after, and with before when undone.
editstep wholestep(std::unique_ptr<wholechange> change, const editview& before, const editview& after);

// A step that changes nothing, which the history does not keep, with the
// view shown.
editstep emptystep(const editview& shown);

// Two steps of whole changes made one after the other (a dialog's header and
// tile names) as one step: undone second first, shown after an undo as
// first was before it and after a redo as second is after it. A step
// without a whole change adds nothing; of two such, the first is returned.
editstep joinedstep(editstep first, editstep second);

// The drag edit (dragcell) made on ds1, returned as a step with the cells
// whose bytes it changed; a step without changes when it changed none.
editstep dragstep(ds1t& ds1, int map, std::uint8_t downcol, std::uint8_t downrow, std::uint8_t upcol,
                  std::uint8_t uprow, bool move);

// The history keeps the steps of the edits in at most a budget of bytes
// (stepbytes): beyond it the oldest steps are dropped, and can no longer be
// undone. The last step is kept whatever it holds.
class edithistory {
public:
    static constexpr std::size_t defaultbudget = std::size_t{256} << 20;  // 256 MiB

    explicit edithistory(std::size_t budget = defaultbudget) : budget_(budget) {}

    // Takes a step that has been made on the document. A step that changed
    // nothing (no cells, no whole change) is not kept; any other drops the
    // steps undone before it, and then the oldest steps while those kept
    // hold more than the budget.
    void record(editstep step);

    // Puts back the document as it was before the last step done and
    // returns that step, its editview what to show now; nullptr, changing
    // nothing, when no step is done.
    const editstep* undo(ds1t& ds1);
    // Makes the first step undone again and returns it, its editview what
    // to show now; nullptr, changing nothing, when none is undone.
    const editstep* redo(ds1t& ds1);

    // Forgets every step, for a document that has been replaced.
    void clear();

    std::size_t undoable() const { return done_; }
    std::size_t redoable() const { return steps_.size() - done_; }
    // The bytes that the steps kept hold, at most the budget (or the one
    // step left, when it alone holds more).
    std::size_t heldbytes() const { return held_; }

private:
    struct keptstep {
        editstep step;
        std::size_t bytes;  // stepbytes(step), as it was last counted
    };
    // Counts the bytes of a step again, whose whole change may hold other
    // bytes after an undo or redo (the names it swapped out).
    void recount(keptstep& kept);

    std::size_t budget_;
    std::deque<keptstep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
    std::size_t held_ = 0;  // the bytes of steps_
};
