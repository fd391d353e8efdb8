/*
 * Replaces the whole list of tile names by swapping it with the list kept in the change, so undo
 * and redo are the same exchange.
 */
#include "edits/namesstep.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "format/fields.h"

namespace {

// The names that the document does not hold: undo and redo swap them in.
class nameschange : public wholechange {
public:
    explicit nameschange(tilest tiles) : tiles_(std::move(tiles)) {}
    void undo(ds1t& ds1) override { std::swap(ds1.tiles, tiles_); }
    void redo(ds1t& ds1) override { std::swap(ds1.tiles, tiles_); }
    std::size_t bytes() const override
    {
        // Counts the list held at the moment, so the figure can differ after an undo or redo.
        std::size_t n = sizeof *this;
        for (const std::string& name : tiles_.names)
            n += name.capacity();
        return n;
    }

private:
    tilest tiles_;
};

}  // namespace

editstep namesstep(ds1t& ds1, const std::vector<std::string>& names, const editview& shown)
{
    // Must come before the count is narrowed to a byte and the names are copied into tiles.
    checknames(names);
    tilest tiles;
    tiles.num = std::uint8_t(names.size());
    std::copy(names.begin(), names.end(), tiles.names.begin());
    // With equal counts, comparing the first num names is enough.
    if (tiles.num == ds1.tiles.num && std::equal(names.begin(), names.end(), ds1.tiles.names.begin()))
        return emptystep(shown);
    auto change = std::make_unique<nameschange>(std::move(tiles));
    change->redo(ds1);
    return wholestep(std::move(change), shown, shown);
}
