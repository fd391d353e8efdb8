// An edit of one map made of many paintings of its cells, which the history
// keeps as one step: a stroke of the brush, a line or a rectangle while the
// pointer moves, a fill. Each cell it touches is recorded once, with its
// bytes from before the edit; what changed since the last look is told, so
// that a view redraws those cells alone.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "edits/edithistory.h"
#include "format/ds1.h"
#include "paint/linecells.h"
#include "select/cellselection.h"

class paintedit {
public:
    // An edit of map map of ds1, which must outlive it.
    paintedit(ds1t& ds1, int map);

    const ds1t& document() const { return ds1_; }
    int map() const { return map_; }

    // From now on the edit paints the cells of mask alone: while a
    // selection is made, every tool paints inside it only (a fill's region
    // is found on the whole map, and its cells inside the mask painted).
    void clipto(cellselection mask) { mask_ = std::move(mask); }

    // Cell (col, row) gets value; nothing outside the map, or outside the
    // mask when one is given. Whether its bytes changed.
    bool paint(int col, int row, const cellt& value);
    // Every cell painted gets its bytes from before the edit back: the edit
    // changes nothing then, and may paint again.
    void rollback();
    // Room for count more cells painted (a fill knows how many it paints).
    void reserve(std::size_t count);

    // The cells whose bytes changed since the last call (or since the edit
    // began), each once; a cell changed and changed back is among them.
    std::vector<cellxy> takechanged();

    // The step of the whole edit, shown with view: the cells whose bytes
    // differ from what they were before it, in the order first painted; no
    // changes when there are none. The edit is empty afterwards.
    editstep finish(const editview& view);

private:
    std::size_t at(int col, int row) const { return std::size_t(row) * std::size_t(cols_) + std::size_t(col); }

    void tell(int col, int row, std::size_t i);  // the cell is news for takechanged

    ds1t& ds1_;
    int map_;
    std::optional<cellselection> mask_;
    int cols_, rows_;
    std::vector<editstep::change> touched_;  // each cell painted, in order, with its bytes before
    std::vector<cellxy> changed_;            // changed since takechanged
    // each cell's marks (touched, in changed_), row after row; made at the
    // first paint
    static constexpr std::uint8_t touched = 1, told = 2;
    std::vector<std::uint8_t> marks_;
};
