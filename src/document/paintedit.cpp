/*
 * Paints cells straight into the document while keeping what is needed to undo it. The first
 * change of a cell stores its old bytes in touched_, with index_ holding the entry's number, and
 * finish turns these entries into a step. Separately, changed_ gathers the cells altered since the
 * last takechanged, and marked_ keeps each from being listed twice.
 */
#include "paintedit.h"

#include <algorithm>
#include <cstring>

namespace {

bool samebytes(const cellt& a, const cellt& b)
{
    return std::memcmp(a.props, b.props, sizeof a.props) == 0;
}

}  // namespace

paintedit::paintedit(ds1t& ds1, int map) : ds1_(ds1), map_(map), cols_(ds1.columns()), rows_(ds1.rows())
{
    // a map the document does not store holds no cell to paint
    if (map < 1 || map > std::min(ds1.maplayers(), ds1t::maxmaps) || !ds1.sized())
        cols_ = rows_ = 0;
}

bool paintedit::paint(int col, int row, const cellt& value)
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_)
        return false;
    const cellt now = ds1_.cell(map_, col, row);
    if (samebytes(now, value))
        return false;
    // Made at the first real change, so an edit that alters nothing never allocates a map's worth
    // of entries.
    if (index_.empty()) {
        index_.assign(std::size_t(cols_) * std::size_t(rows_), -1);
        marked_.assign(index_.size(), 0);
    }
    const std::size_t i = at(col, row);
    // Only the first change records the old bytes: a cell painted A, B, then C keeps A as its
    // before.
    if (index_[i] < 0) {
        index_[i] = std::int32_t(touched_.size());
        touched_.emplace_back(map_, col, row, now, value);
    }
    ds1_.setcell(map_, col, row, value);
    if (!marked_[i]) {
        marked_[i] = 1;
        changed_.push_back({col, row});
    }
    return true;
}

void paintedit::rollback()
{
    // The entries stay, so painting can go on after a rollback with the same old bytes. Restored
    // cells count as changed for takechanged too.
    for (const editstep::change& c : touched_) {
        const cellt now = ds1_.cell(map_, c.col, c.row);
        if (samebytes(now, c.before))
            continue;
        ds1_.setcell(map_, c.col, c.row, c.before);
        const std::size_t i = at(c.col, c.row);
        if (!marked_[i]) {
            marked_[i] = 1;
            changed_.push_back({c.col, c.row});
        }
    }
}

std::vector<cellxy> paintedit::takechanged()
{
    // Unmarks just the listed cells, which costs less than clearing the whole map's marks.
    for (const cellxy& c : changed_)
        marked_[at(c.col, c.row)] = 0;
    std::vector<cellxy> out;
    out.swap(changed_);
    return out;
}

editstep paintedit::finish(const editview& view)
{
    editstep step;
    static_cast<editview&>(step) = view;
    for (editstep::change& c : touched_) {
        c.after = ds1_.cell(map_, c.col, c.row);
        // A cell painted and then returned to its old bytes drops out of the step.
        if (!samebytes(c.before, c.after))
            step.changes.push_back(c);
    }
    touched_.clear();
    index_.clear();
    marked_.clear();
    changed_.clear();
    return step;
}
