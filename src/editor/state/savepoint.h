// Whether the document changed since it was loaded, made or saved: where
// the history stood then, as the number of its steps done. Undone back to
// that point, the document is as the file is; a step recorded after steps
// undone past it (which drops them), or the oldest steps dropped past it
// for the history's budget, leave it out of reach: changed until the next
// save.
#pragma once

#include <cstddef>
#include <optional>

#include "edits/edithistory.h"

class savepoint {
public:
    // The document as the file is now (a load, New, a save).
    void mark(const edithistory& history) { at_ = history.undoable(); }
    // Records step in history, following the point as the history moves.
    void record(edithistory& history, editstep step);
    bool changed(const edithistory& history) const { return !at_ || *at_ != history.undoable(); }

private:
    std::optional<std::size_t> at_ = 0;  // none: out of reach
};
