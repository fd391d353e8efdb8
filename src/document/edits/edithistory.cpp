/*
 * Builds the steps of edits and keeps them for undo and redo. A step is recorded after its edit
 * has changed the document; undo and redo then move the mark done_ by one step, writing that
 * step's cells or calling its whole change. held_ follows the bytes of the steps kept, which
 * record holds to the budget.
 */
#include "edits/edithistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "edits/dragedit.h"

namespace {

bool samebytes(const cellt& a, const cellt& b)
{
    return std::memcmp(a.props, b.props, sizeof a.props) == 0;
}

}  // namespace

editstep dragstep(ds1t& ds1, int map, std::uint8_t downcol, std::uint8_t downrow, std::uint8_t upcol,
                  std::uint8_t uprow, bool move)
{
    editstep step;
    step.map = map;
    step.col = upcol;
    step.row = uprow;
    step.selection = {upcol, uprow, upcol, uprow};
    // the two cells the edit may touch, once each
    std::vector<editstep::change> touched{{map, upcol, uprow, ds1.cell(map, upcol, uprow), {}}};
    // The bytes from before are read here, ahead of dragcell; a cell dropped on itself gets no
    // second entry.
    if (downcol != upcol || downrow != uprow)
        touched.push_back({map, downcol, downrow, ds1.cell(map, downcol, downrow), {}});
    dragcell(ds1, map, downcol, downrow, upcol, uprow, move);
    for (editstep::change& c : touched) {
        // Read back from the document, not worked out, so a write that had no effect leaves no
        // change in the step.
        c.after = ds1.cell(map, c.col, c.row);
        if (!samebytes(c.before, c.after))
            step.changes.push_back(c);
    }
    return step;
}

editstep wholestep(std::unique_ptr<wholechange> change, const editview& before, const editview& after)
{
    change->before = before;
    change->after = after;
    editstep step;
    static_cast<editview&>(step) = after;
    step.whole = std::move(change);
    return step;
}

editstep emptystep(const editview& shown)
{
    editstep step;
    static_cast<editview&>(step) = shown;
    return step;
}

namespace {

// Two whole changes as one; a failure halfway puts back the one made.
class joinedchange : public wholechange {
public:
    joinedchange(std::unique_ptr<wholechange> first, std::unique_ptr<wholechange> second)
        : first_(std::move(first)), second_(std::move(second))
    {
    }

    void undo(ds1t& ds1) override
    {
        // The second change was made on what the first left, so it is undone first. If undoing the
        // first then fails, the second is made again, and the document is as it was before the
        // call.
        second_->undo(ds1);
        try {
            first_->undo(ds1);
        } catch (...) {
            second_->redo(ds1);
            throw;
        }
    }

    void redo(ds1t& ds1) override
    {
        first_->redo(ds1);
        try {
            second_->redo(ds1);
        } catch (...) {
            first_->undo(ds1);
            throw;
        }
    }

    std::size_t bytes() const override { return sizeof *this + first_->bytes() + second_->bytes(); }

private:
    std::unique_ptr<wholechange> first_, second_;
};

}  // namespace

editstep joinedstep(editstep first, editstep second)
{
    if (!second.whole)
        return first;
    if (!first.whole)
        return second;
    // Copied out now, because the moves below leave both whole pointers empty.
    const editview before = first.whole->before, after = second.whole->after;
    return wholestep(std::make_unique<joinedchange>(std::move(first.whole), std::move(second.whole)), before, after);
}

std::size_t stepbytes(const editstep& step)
{
    // capacity, not size: memory that the vector has reserved counts too.
    return sizeof step + step.changes.capacity() * sizeof(editstep::change) + (step.whole ? step.whole->bytes() : 0);
}

void edithistory::record(editstep step)
{
    if (step.changes.empty() && !step.whole)
        return;
    // The steps undone are about to be erased, so their bytes leave held_ while they can still be
    // read.
    for (std::size_t k = done_; k < steps_.size(); ++k)
        held_ -= steps_[k].bytes;
    steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
    // Counted before the move, which takes the changes out of step.
    const std::size_t bytes = stepbytes(step);
    steps_.push_back({std::move(step), bytes});
    held_ += bytes;
    // every step is done now: the oldest go first
    while (held_ > budget_ && steps_.size() > 1) {
        // With a budget of 100, steps of 60 and 30 and a new one of 50 hold 140; dropping the 60
        // leaves 80. The newest step stays even when it alone is over the budget.
        held_ -= steps_.front().bytes;
        steps_.pop_front();
    }
    done_ = steps_.size();
}

void edithistory::recount(keptstep& kept)
{
    // The old count must go before it is replaced, or held_ would drift from the sum of the steps'
    // bytes.
    held_ -= kept.bytes;
    kept.bytes = stepbytes(kept.step);
    held_ += kept.bytes;
}

const editstep* edithistory::undo(ds1t& ds1)
{
    if (done_ == 0)
        return nullptr;
    // With three steps and done_ = 2, undo takes steps_[1] and redo steps_[2].
    keptstep& kept = steps_[done_ - 1];
    editstep& step = kept.step;
    if (step.whole) {
        step.whole->undo(ds1);  // (when it throws, the step stays done)
        // The step itself carries the view to show, so it is switched to before here and to after
        // in redo.
        static_cast<editview&>(step) = step.whole->before;
        recount(kept);
    }
    std::for_each(step.changes.rbegin(), step.changes.rend(),
                  [&](const editstep::change& c) { ds1.setcell(c.map, c.col, c.row, c.before); });
    --done_;
    // Points into steps_, so it is good only until record or clear drops the step.
    return &step;
}

const editstep* edithistory::redo(ds1t& ds1)
{
    if (done_ == steps_.size())
        return nullptr;
    keptstep& kept = steps_[done_];
    editstep& step = kept.step;
    if (step.whole) {
        step.whole->redo(ds1);  // (when it throws, the step stays undone)
        static_cast<editview&>(step) = step.whole->after;
        recount(kept);
    }
    for (const editstep::change& c : step.changes)
        ds1.setcell(c.map, c.col, c.row, c.after);
    ++done_;
    return &step;
}

void edithistory::clear()
{
    steps_.clear();
    done_ = 0;
    held_ = 0;
}
