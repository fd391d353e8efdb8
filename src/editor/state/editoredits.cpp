// The editor state's cell commands on the selection and its Map menu.
#include "editorstate.h"

#include <utility>

#include "blocktext.h"
#include "edits/editops.h"
#include "edits/headerstep.h"
#include "edits/mapsstep.h"
#include "edits/namesstep.h"
#include "edits/resizestep.h"
#include "edits/selectionedits.h"
#include "paint/brushpaint.h"
#include "io/textnewline.h"

// A selection of another shape than the grid's rectangle: its block has
// holes where the rectangle round it holds cells left out, and a cell's
// bytes typed or pasted go to its cells alone.
std::string editorstate::copytext() const
{
    // Without a shape the rectangle in area is the whole selection; with one, the shape alone
    // decides the cells. clear and fill choose between the two in the same way.
    const cellblock block = selection_.shape ? copyselection(*ds1_, maps_.edited(), *selection_.shape)
                                             : copyout(*ds1_, maps_.edited(), selection_.area);
    return block.cells.empty() ? std::string() : blocktext(block, textnewline());
}

shown editorstate::clear()
{
    if (selection_.shape)
        return record(clearselectionstep(*ds1_, maps_.edited(), *selection_.shape));
    return record(clearstep(*ds1_, maps_.edited(), selection_.area));
}

shown editorstate::paste(const std::string& text)
{
    cellblock block;
    // The text is read before any step is made, so a refusal returns with the document and the
    // history untouched.
    if (shown refusal = readtext(text, block); refusal.error)
        return refusal;
    // A single cell without holes goes to every cell of the shape, as a brush would; a larger
    // block, say 2 by 1, is placed from the current cell instead.
    if (selection_.shape && block.width == 1 && block.height == 1 && block.holes.empty())
        return record(brushselectionstep(*ds1_, maps_.edited(), *selection_.shape, block));
    return record(
        pasteonto(*ds1_, maps_.edited(), selection_.area, selection_.current.col, selection_.current.row, block));
}

shown editorstate::fill(const cellt& value)
{
    if (selection_.shape)
        return record(brushselectionstep(*ds1_, maps_.edited(), *selection_.shape, onecell(value)));
    return record(fillstep(*ds1_, maps_.edited(), selection_.area, value));
}

shown editorstate::properties(int filetype, int act, const std::optional<std::vector<std::string>>& names)
{
    editstep step;
    try {
        // The header is already changed in the document when this returns, so a throw from
        // namesstep has to undo it before the outer catch returns the refusal.
        step = headerstep(*ds1_, filetype, act, view());
        if (names) {
            editstep named;
            try {
                named = namesstep(*ds1_, *names, view());
            } catch (...) {
                // the names could not be given: the header as it was
                if (step.whole)
                    step.whole->undo(*ds1_);
                throw;
            }
            // Joined, the header and the names are one entry of the history, and a single undo
            // takes back both.
            step = joinedstep(std::move(step), std::move(named));
        }
    } catch (...) {
        return refused();
    }
    return apply(std::move(step));
}

shown editorstate::resize(int columns, int rows, int dx, int dy)
{
    editstep step;
    try {
        step = resizestep(*ds1_, columns, rows, dx, dy, view());
    } catch (...) {
        return refused();
    }
    // Unlike record, apply shows the document as a whole, which fits the maps shown to it and
    // forgets Find's scope.
    return apply(std::move(step));
}

shown editorstate::maps(int objmaps, int floormaps, const std::vector<int>& order)
{
    editstep step;
    try {
        step = mapsstep(*ds1_, objmaps, floormaps, order, view());
    } catch (...) {
        return refused();
    }
    return apply(std::move(step));
}

bool editorstate::canmovemap(int by) const
{
    const int map = maps_.edited(), count = ds1_->maplayers();
    // With three maps and map 3 edited, by 1 would give map 4 and is refused, while by -1 gives
    // map 2 and is allowed.
    return map >= 1 && map <= count && map + by >= 1 && map + by <= count;
}

shown editorstate::movemap(int by)
{
    if (!canmovemap(by))
        return {};
    const int map = maps_.edited();
    // Both counts are passed on unchanged, so only the order of the maps differs.
    return maps(ds1_->objmaps, ds1_->floormaps, swaporder(ds1_->maplayers(), map, map + by));
}
