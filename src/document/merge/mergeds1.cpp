#include "merge/mergeds1.h"

#include <algorithm>
#include <cstring>

#include "merge/conflictcells.h"
#include "merge/mapalignment.h"

namespace {

bool sameshape(const ds1t& a, const ds1t& b)
{
    return a.xsize == b.xsize && a.ysize == b.ysize && a.objmaps == b.objmaps && a.floormaps == b.floormaps;
}

// Same shape and the same cells.
bool samemaps(const ds1t& a, const ds1t& b)
{
    return sameshape(a, b) && std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}

bool samenames(const tilest& a, const tilest& b)
{
    if (a.num != b.num)
        return false;
    for (int k = 0; k < a.num && k < ds1t::maxnames; ++k)
        if (a.names[std::size_t(k)] != b.names[std::size_t(k)])
            return false;
    return true;
}

bool samecell(const cellt& a, const cellt& b)
{
    return std::memcmp(a.props, b.props, sizeof a.props) == 0;
}

// One thing merged: the side that changed it, the value both changed it
// to, or, when they changed it differently, the favoured side's and false.
// With no base, what both sides hold alike, else a conflict.
template <class value_t, class same_t>
bool pick(const value_t* base, const value_t& ours, const value_t& theirs, mergeside favour, same_t same,
          value_t& merged)
{
    if (base && same(ours, *base)) {
        merged = theirs;
    } else if ((base && same(theirs, *base)) || same(ours, theirs)) {
        merged = ours;
    } else {
        merged = favour == mergeside::ours ? ours : theirs;
        return false;
    }
    return true;
}

// The header values and the names, into merged.
void mergeparts(const ds1t* base, const ds1t& ours, const ds1t& theirs, mergeside favour, ds1t& merged,
                std::vector<mergeconflict>& conflicts)
{
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    const auto value = [&](const char* field, std::uint8_t ds1t::*member) {
        if (!pick(base ? &(base->*member) : nullptr, ours.*member, theirs.*member, favour, equal, merged.*member)) {
            mergeconflict c(mergeconflict::kind::value, field);
            c.base = base ? base->*member : 0;
            c.ours = ours.*member;
            c.theirs = theirs.*member;
            conflicts.push_back(c);
        }
    };
    value("filetype", &ds1t::filetype);
    value("act", &ds1t::act);
    if (!pick(base ? &base->tiles : nullptr, ours.tiles, theirs.tiles, favour, samenames, merged.tiles))
        conflicts.emplace_back(mergeconflict::kind::names);
}

void mergeend(const ds1t* base, const ds1t& ours, const ds1t& theirs, mergeside favour, ds1t& merged,
              std::vector<mergeconflict>& conflicts)
{
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    if (!pick(base ? &base->endpart : nullptr, ours.endpart, theirs.endpart, favour, equal, merged.endpart))
        conflicts.emplace_back(mergeconflict::kind::endpart);
}

// "61": part of whole in whole percent, rounded up.
std::string percent(std::size_t part, std::size_t whole)
{
    return std::to_string((100 * part + whole - 1) / whole);
}

// One side of the merge as the merged layout sees it: its cells at a merged
// map's place, through its own alignment (when it is the layout's) or
// through the layout's (when the side kept the base's).
struct sideview {
    const ds1t& doc;
    bool inlayout;  // laid out as the merged document is
};

// The three documents' cells of one of the merged maps at each place: the
// base's and each side's, any of them missing where it has none there.
class mapcells {
public:
    mapcells(const ds1t* base, const sideview& ours, const sideview& theirs, const mapalignment& layout, int L)
        : base_(base), ours_(ours), theirs_(theirs), layout_(layout), L_(L), from_(layout.from[std::size_t(L)])
    {
    }

    struct cells {
        const cellt *base, *ours, *theirs;
    };
    cells at(int x, int y) const
    {
        const ds1t& any = ours_.doc;
        const int bx = x - layout_.dx, by = y - layout_.dy;
        const bool onbase = bx >= 0 && bx < any.columns() && by >= 0 && by < any.rows();
        const auto sidecell = [&](const sideview& s) -> const cellt* {
            if (s.inlayout)
                return &s.doc.storedcells()[index(L_, x, y)];
            return onbase ? &s.doc.storedcells()[index(from_, bx, by)] : nullptr;
        };
        return {onbase && base_ ? &base_->storedcells()[index(from_, bx, by)] : nullptr, sidecell(ours_),
                sidecell(theirs_)};
    }

    // The base map's cells that the layout moves off the map and a side
    // that kept the base's layout changed there.
    std::size_t lost(const sideview& s) const
    {
        if (s.inlayout || !base_ || (!layout_.dx && !layout_.dy))
            return 0;
        const ds1t& d = s.doc;
        std::size_t n = 0;
        for (int by = 0; by < d.rows(); ++by)
            for (int bx = 0; bx < d.columns(); ++bx) {
                const int x = bx + layout_.dx, y = by + layout_.dy;
                if (x >= 0 && x < d.columns() && y >= 0 && y < d.rows())
                    continue;
                const std::size_t i = index(from_, bx, by);
                n += !samecell(d.storedcells()[i], base_->storedcells()[i]);
            }
        return n;
    }

private:
    std::size_t index(int L, int x, int y) const
    {
        const ds1t& d = ours_.doc;
        return (std::size_t(L) * std::size_t(d.rows()) + std::size_t(y)) * std::size_t(d.columns()) + std::size_t(x);
    }

    const ds1t* base_;
    const sideview &ours_, &theirs_;
    const mapalignment& layout_;
    const int L_, from_;
};

// Why map L is a conflict as a whole, or "" when its cells merge one by one.
std::string mapconflict(const mapcells& cells, const ds1t& shape, const sideview& ours, const sideview& theirs,
                        const mapalignment& layout)
{
    std::size_t oursdid = 0, theirsdid = 0, oursalone = 0, theirsalone = 0;
    for (int y = 0; y < shape.rows(); ++y)
        for (int x = 0; x < shape.columns(); ++x) {
            const mapcells::cells c = cells.at(x, y);
            if (!c.base || !c.ours || !c.theirs)
                continue;
            const bool o = !samecell(*c.ours, *c.base), t = !samecell(*c.theirs, *c.base);
            const bool same = samecell(*c.ours, *c.theirs);
            oursdid += o;
            theirsdid += t;
            oursalone += o && !same;
            theirsalone += t && !same;
        }
    const std::size_t all = std::size_t(shape.columns()) * std::size_t(shape.rows());
    const bool oursrewrote = 2 * oursdid > all, theirsrewrote = 2 * theirsdid > all;
    const std::string byours = "rewritten by ours (" + percent(oursdid, all) + "% of its cells)";
    const std::string bytheirs = "rewritten by theirs (" + percent(theirsdid, all) + "% of its cells)";
    if (oursrewrote && theirsrewrote && (oursalone || theirsalone))
        return byours + " and by theirs (" + percent(theirsdid, all) + "% of its cells)";
    if (oursrewrote && theirsalone)
        return byours + ", edited by theirs";
    if (theirsrewrote && oursalone)
        return bytheirs + ", edited by ours";
    const std::string moved = "moved " + std::to_string(layout.dx) + "," + std::to_string(layout.dy);
    const auto offit = [](std::size_t n) {
        return std::to_string(n) + (n == 1 ? " cell" : " cells") + " moved off it";
    };
    if (const std::size_t n = cells.lost(ours))
        return moved + " by theirs, edited by ours in " + offit(n);
    if (const std::size_t n = cells.lost(theirs))
        return moved + " by ours, edited by theirs in " + offit(n);
    return "";
}

// The maps of three documents of the same shape, through the layout, into
// merged (of that shape).
void mergemaps(const ds1t* base, const sideview& ours, const sideview& theirs, const mapalignment& layout,
               mergeside favour, ds1t& merged, std::vector<mergeconflict>& conflicts)
{
    const int columns = merged.columns(), rows = merged.rows();
    const std::size_t mapsize = std::size_t(columns) * std::size_t(rows);
    for (int L = 0; L < int(layout.from.size()); ++L) {
        const mapcells cells(base, ours, theirs, layout, L);
        cellt* out = merged.storedcells() + std::size_t(L) * mapsize;
        const std::string whole = base ? mapconflict(cells, merged, ours, theirs, layout) : "";
        if (!whole.empty()) {
            // the favoured side's map as it is
            const sideview& side = favour == mergeside::ours ? ours : theirs;
            const int from = side.inlayout ? L : layout.from[std::size_t(L)];
            std::memcpy(out, side.doc.storedcells() + std::size_t(from) * mapsize, mapsize * sizeof(cellt));
            mergeconflict c(mergeconflict::kind::map, whole);
            c.map = L + 1;
            conflicts.push_back(c);
            continue;
        }
        conflictcells marked(columns, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const mapcells::cells c = cells.at(x, y);
                cellt& m = out[std::size_t(y) * std::size_t(columns) + std::size_t(x)];
                if (!c.ours || !c.theirs)
                    m = c.ours ? *c.ours : *c.theirs;  // a cell of the moved side's own
                else if (!pick(c.base, *c.ours, *c.theirs, favour, samecell, m))
                    marked.mark(x, y);
            }
        for (const cellrectangle& r : marked.rectangles()) {
            mergeconflict c(mergeconflict::kind::cells);
            c.map = L + 1;
            c.col = r.col;
            c.row = r.row;
            c.col2 = r.col2;
            c.row2 = r.row2;
            const mapcells::cells one = cells.at(r.col, r.row);
            c.basecell = one.base ? *one.base : cellt{};
            c.ourcell = *one.ours;
            c.theircell = *one.theirs;
            conflicts.push_back(c);
        }
    }
}

}  // namespace

mergeresult mergeds1(const ds1t* base, const ds1t& ours, const ds1t& theirs, mergeside favour)
{
    const ds1t& favoured = favour == mergeside::ours ? ours : theirs;
    mergeresult result;
    const auto wholeconflict = [&](std::string why) {
        result.merged = std::make_unique<ds1t>(favoured);
        result.conflicts.clear();
        result.conflicts.emplace_back(mergeconflict::kind::shape, std::move(why));
        return std::move(result);
    };
    if (!base) {
        // added on both sides: what they hold alike
        if (!sameshape(ours, theirs))
            return wholeconflict("");
        result.merged = std::make_unique<ds1t>(ours);
        mergeparts(nullptr, ours, theirs, favour, *result.merged, result.conflicts);
        const mapalignment layout = mapalignment::places(std::min(ours.maplayers(), ds1t::maxmaps));
        mergemaps(nullptr, {ours, true}, {theirs, true}, layout, favour, *result.merged, result.conflicts);
        mergeend(nullptr, ours, theirs, favour, *result.merged, result.conflicts);
        return result;
    }
    const bool ourshape = !sameshape(ours, *base), theirshape = !sameshape(theirs, *base);
    if (!ourshape && !theirshape) {
        const mapalignment oursalign = alignmaps(*base, ours), theirsalign = alignmaps(*base, theirs);
        if (!oursalign.byplace() && !theirsalign.byplace() && !(oursalign == theirsalign))
            return wholeconflict("the maps moved differently by ours and by theirs");
        // the layout of the side that moved the maps, if one did
        const mapalignment& layout = oursalign.byplace() ? theirsalign : oursalign;
        result.merged = std::make_unique<ds1t>(oursalign.byplace() ? theirs : ours);
        mergeparts(base, ours, theirs, favour, *result.merged, result.conflicts);
        mergemaps(base, {ours, oursalign == layout}, {theirs, theirsalign == layout}, layout, favour, *result.merged,
                  result.conflicts);
    } else if (theirshape && (ourshape ? samemaps(ours, theirs) : samemaps(ours, *base))) {
        // their maps: ours left the cells as they were, or made the same maps
        result.merged = std::make_unique<ds1t>(ourshape ? favoured : theirs);
        mergeparts(base, ours, theirs, favour, *result.merged, result.conflicts);
    } else if (ourshape && !theirshape && samemaps(theirs, *base)) {
        result.merged = std::make_unique<ds1t>(ours);
        mergeparts(base, ours, theirs, favour, *result.merged, result.conflicts);
    } else {
        return wholeconflict("");
    }
    mergeend(base, ours, theirs, favour, *result.merged, result.conflicts);
    return result;
}
