/*
 * Rebuilds the document's list of maps from an order of old map numbers, through a change object
 * that can go both ways. The step checks the counts and the order, lets the change save the maps
 * about to be lost, then applies it with the same redo that the history uses later. Undo derives
 * the inverse order from the stored one and copies the saved maps back into the gaps.
 */
#include "edits/mapsstep.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

#include "format/fields.h"

namespace {

// The new counts and order, and the old counts with the old maps that the
// order leaves out, first to last.
class mapschange : public wholechange {
public:
    mapschange(const ds1t& ds1, int objmaps, int floormaps, const std::vector<int>& order)
        : oldobjmaps_(ds1.objmaps), oldfloormaps_(ds1.floormaps), objmaps_(objmaps), floormaps_(floormaps),
          order_(order)
    {
        // The constructor must see the document before redo reshapes it, since the cells of the
        // maps left out are copied from it here.
        const std::vector<int> from = oldplaces(ds1.maplayers());
        for (std::size_t j = 0; j < from.size(); ++j)
            if (from[j] == 0) {
                const std::size_t at = removed_.size();
                removed_.resize(at + mapsize(ds1));
                std::memcpy(removed_.data() + at, ds1.mapbytes() + j * mapsize(ds1), mapsize(ds1));
            }
    }

    void redo(ds1t& ds1) override { ds1.reshape(objmaps_, floormaps_, ds1.columns(), ds1.rows(), order_, 0, 0); }

    std::size_t bytes() const override { return sizeof *this + order_.capacity() * sizeof(int) + removed_.capacity(); }

    void undo(ds1t& ds1) override
    {
        // The old count is worked out from the old counts of both kinds, because the document
        // still has the new ones here.
        const std::vector<int> from = oldplaces(2 * oldobjmaps_ + oldfloormaps_ + 1);
        // The inverse order brings back the old maps that survived; each 0 in it makes a blank
        // map, which the loop below fills. That loop walks j upwards as the constructor did, so
        // the saved maps are taken in the order they were stored.
        ds1.reshape(oldobjmaps_, oldfloormaps_, ds1.columns(), ds1.rows(), from, 0, 0);
        const std::uint8_t* map = removed_.data();
        for (std::size_t j = 0; j < from.size(); ++j)
            if (from[j] == 0) {
                std::memcpy(ds1.mapbytes() + j * mapsize(ds1), map, mapsize(ds1));
                map += mapsize(ds1);
            }
    }

private:
    // the bytes of one map
    static std::size_t mapsize(const ds1t& ds1) { return 4 * std::size_t(ds1.columns()) * std::size_t(ds1.rows()); }

    // For each of the oldcount old maps, the new map that the order puts it
    // in first, or 0 where it leaves it out.
    std::vector<int> oldplaces(int oldcount) const
    {
        std::vector<int> from(std::size_t(oldcount), 0);
        // Walking from the end lets the first use of a repeated map win. With three old maps the
        // order 2, 2, 0 gives 0, 1, 0: old map 2 is found in new map 1, and old maps 1 and 3 are
        // left out.
        for (std::size_t k = order_.size(); k-- > 0;)
            if (order_[k] > 0)
                from[std::size_t(order_[k] - 1)] = int(k) + 1;
        return from;
    }

    int oldobjmaps_, oldfloormaps_, objmaps_, floormaps_;
    std::vector<int> order_;
    std::vector<std::uint8_t> removed_;  // the maps' cells, four bytes each
};

}  // namespace

editstep mapsstep(ds1t& ds1, int objmaps, int floormaps, const std::vector<int>& order, const editview& shown)
{
    const int count = checkmapcounts(objmaps, floormaps);
    checkorder(order, ds1.maplayers(), count);
    if (objmaps == ds1.objmaps && floormaps == ds1.floormaps && order == keeporder(count, count))
        return emptystep(shown);
    auto change = std::make_unique<mapschange>(ds1, objmaps, floormaps, order);
    change->redo(ds1);
    editview after = shown;
    // With the order 1, 3, 2 and map 3 shown, the view moves to map 2. If map 5 is shown and left
    // out of an order of three maps, the clamp gives map 3.
    const auto first = std::find(order.begin(), order.end(), shown.map);
    after.map = first != order.end() ? int(first - order.begin()) + 1 : std::clamp(shown.map, 1, count);
    return wholestep(std::move(change), shown, after);
}

std::vector<int> keeporder(int oldcount, int newcount)
{
    std::vector<int> order(std::size_t(std::max(newcount, 0)), 0);
    // Entries past the old count stay 0: keeporder(3, 5) gives 1, 2, 3, 0, 0 and keeporder(5, 3)
    // gives 1, 2, 3.
    std::iota(order.begin(), order.begin() + std::clamp(oldcount, 0, newcount), 1);
    return order;
}

std::vector<int> swaporder(int count, int a, int b)
{
    // Moving map 1 up asks for b = 0, which must be refused before b - 1 is used as an index
    // below.
    if (a < 1 || a > count || b < 1 || b > count)
        throw ordererror(count, count);
    std::vector<int> order = keeporder(count, count);
    std::swap(order[std::size_t(a - 1)], order[std::size_t(b - 1)]);
    return order;
}
