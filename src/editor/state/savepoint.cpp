#include "savepoint.h"

#include <utility>

void savepoint::record(edithistory& history, editstep step)
{
    // a step that changed nothing is not kept
    if (step.changes.empty() && !step.whole)
        return;
    const std::size_t done = history.undoable();
    history.record(std::move(step));
    // the steps undone are dropped; so are the oldest, beyond the budget
    const std::size_t dropped = done + 1 - history.undoable();
    if (at_ && (*at_ > done || *at_ < dropped))
        at_.reset();
    else if (at_)
        *at_ -= dropped;
}
