/*
 * Carries out edits on a selection of any shape by walking its runs of cells. Clearing is a brush
 * fill with one zero cell, and the fill paints through a paintedit, whose finish keeps the cells
 * that really changed. Copying walks the same runs but only reads the document.
 */
#include "edits/selectionedits.h"

#include <memory>

#include "edits/paintedit.h"
#include "paint/brushpaint.h"

editview selectionview(int map, const cellselection& selection)
{
    const cellrect b = selection.bounds();
    editview view{map, b.left, b.top, b};
    // The rectangle alone would claim cells that the selection leaves out, so another shape is
    // kept with the view as its own copy.
    if (!selection.empty() && !selection.isrectangle())
        view.shape = std::make_shared<const cellselection>(selection);
    return view;
}

editstep clearselectionstep(ds1t& ds1, int map, const cellselection& selection)
{
    return brushselectionstep(ds1, map, selection, onecell(cellt{}));
}

editstep brushselectionstep(ds1t& ds1, int map, const cellselection& selection, const cellblock& brush)
{
    paintedit edit(ds1, map);
    edit.reserve(selection.count());
    // The brush pattern is anchored at this corner, not at the start of each run, so it stays
    // aligned from row to row.
    const cellrect b = selection.bounds();
    selection.eachrun([&](const cellrun& r) {
        for (int x = r.left; x <= r.right; ++x)
            paintbrushcell(edit, brush, {b.left, b.top}, x, r.row);
    });
    return edit.finish(selectionview(map, selection));
}

cellblock copyselection(const ds1t& ds1, int map, const cellselection& selection)
{
    cellblock block;
    if (selection.empty())
        return block;
    const cellrect b = selection.bounds();
    block.width = b.width();
    block.height = b.height();
    block.cells.assign(std::size_t(block.width) * std::size_t(block.height), cellt{});
    // All cells start as holes and the runs below clear those selected. A rectangle needs no
    // holes, and the vector stays empty.
    if (!selection.isrectangle())
        block.holes.assign(block.cells.size(), true);
    selection.eachrun([&](const cellrun& r) {
        for (int x = r.left; x <= r.right; ++x) {
            // In a block 3 wide with its corner on (4, 2), the map cell (5, 3) gets index 1 x 3 +
            // 1 = 4.
            const std::size_t i = std::size_t(r.row - b.top) * std::size_t(block.width) + std::size_t(x - b.left);
            block.cells[i] = ds1.cell(map, x, r.row);
            if (!block.holes.empty())
                block.holes[i] = false;
        }
    });
    return block;
}
