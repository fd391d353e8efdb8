/*
 * Turns the selected cells by copying them to a block, clearing them and stamping the turned
 * block, all in one paintedit so that the history gets one step.
 */
#include "edits/turnstep.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "edits/paintedit.h"
#include "edits/selectionedits.h"
#include "paint/brushpaint.h"

turnedcells turnstep(ds1t& ds1, int map, const cellselection& selection, blockturn turn)
{
    const cellrect b = selection.bounds();
    // The copy has to be taken before the clearing below, which would leave only zeros to turn.
    const cellblock turned = turnedblock(copyselection(ds1, map, selection), turn);
    paintedit edit(ds1, map);
    edit.reserve(2 * selection.count());
    selection.eachrun([&](const cellrun& r) {
        for (int x = r.left; x <= r.right; ++x)
            edit.paint(x, r.row, cellt{});
    });
    stamp(edit, turned, {b.left, b.top});

    // the cells landed on, inside the map
    const int cols = ds1.columns(), rows = ds1.rows();
    // A 3 x 2 block at (4, 5) turned a quarter covers columns 4 to 5 and rows 5 to 7.
    cellselection after =
        cellselection::rectangle(cols, rows, {b.left, b.top, b.left + turned.width - 1, b.top + turned.height - 1});
    if (!turned.holes.empty()) {
        std::vector<std::uint8_t> marks(std::size_t(cols) * std::size_t(rows), 0);
        // The walk covers the clipped rectangle only, so marks is not indexed outside the map.
        after.eachrun([&](const cellrun& r) {
            for (int x = r.left; x <= r.right; ++x)
                marks[std::size_t(r.row) * std::size_t(cols) + std::size_t(x)] =
                    !turned.hole(x - b.left, r.row - b.top);
        });
        after = cellselection::marked(cols, rows, marks);
    }
    return {edit.finish(selectionview(map, selection)), std::move(after)};
}
