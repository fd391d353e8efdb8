/*
 * Collects many paintings of one map into a single step while writing each straight into the
 * document. The first change to a cell records its old bytes, and marks for each cell keep both
 * the record and the news for takechanged free of duplicates. Rollback restores from those
 * records, and finish turns them into the step and empties the edit.
 */
#include "edits/paintedit.h"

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
    // A map refused by the constructor has zero columns and rows, so each paint on it ends here.
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_ || (mask_ && !mask_->contains(col, row)))
        return false;
    const cellt now = ds1_.cell(map_, col, row);
    if (samebytes(now, value))
        return false;
    if (marks_.empty())
        marks_.assign(std::size_t(cols_) * std::size_t(rows_), 0);
    const std::size_t i = at(col, row);
    if (!(marks_[i] & touched)) {
        marks_[i] |= touched;
        // Later paints of this cell add no record, so A painted B and then C keeps A as its old
        // bytes. The new value stored here is provisional: finish reads the final one from the
        // document.
        touched_.emplace_back(map_, col, row, now, value);
    }
    ds1_.setcell(map_, col, row, value);
    tell(col, row, i);
    return true;
}

void paintedit::tell(int col, int row, std::size_t i)
{
    if (!(marks_[i] & told)) {
        marks_[i] |= told;
        changed_.push_back({col, row});
    }
}

void paintedit::reserve(std::size_t count)
{
    touched_.reserve(touched_.size() + count);
    changed_.reserve(changed_.size() + count);
}

// The touched marks and records stay, so painting again after a rollback still goes back to the
// bytes from before the edit.
void paintedit::rollback()
{
    for (const editstep::change& c : touched_) {
        if (samebytes(ds1_.cell(map_, c.col, c.row), c.before))
            continue;
        ds1_.setcell(map_, c.col, c.row, c.before);
        tell(c.col, c.row, at(c.col, c.row));
    }
}

std::vector<cellxy> paintedit::takechanged()
{
    // Only the told mark is cleared; clearing touched as well would let a later paint record a
    // second, wrong set of old bytes.
    for (const cellxy& c : changed_)
        marks_[at(c.col, c.row)] &= std::uint8_t(~told);
    std::vector<cellxy> out;
    out.swap(changed_);
    return out;
}

editstep paintedit::finish(const editview& view)
{
    editstep step;
    static_cast<editview&>(step) = view;
    // the cells changed back are dropped where they lie
    std::size_t kept = 0;
    for (editstep::change& c : touched_) {
        c.after = ds1_.cell(map_, c.col, c.row);
        // kept never runs ahead of the entry being read, so no unread record is overwritten.
        if (!samebytes(c.before, c.after))
            touched_[kept++] = c;
    }
    touched_.resize(kept);
    step.changes = std::move(touched_);
    touched_ = {};
    marks_ = {};
    changed_ = {};
    return step;
}
