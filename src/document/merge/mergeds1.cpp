#include "merge/mergeds1.h"

#include <cstring>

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
template <class value_t, class same_t>
bool pick(const value_t& base, const value_t& ours, const value_t& theirs, mergeside favour, same_t same,
          value_t& merged)
{
    if (same(ours, base)) {
        merged = theirs;
    } else if (same(theirs, base) || same(ours, theirs)) {
        merged = ours;
    } else {
        merged = favour == mergeside::ours ? ours : theirs;
        return false;
    }
    return true;
}

// The header values, the names and the end part, into merged.
void mergeparts(const ds1t& base, const ds1t& ours, const ds1t& theirs, mergeside favour, ds1t& merged,
                std::vector<mergeconflict>& conflicts)
{
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    const auto value = [&](const char* field, std::uint8_t ds1t::*member) {
        if (!pick(base.*member, ours.*member, theirs.*member, favour, equal, merged.*member)) {
            mergeconflict c(mergeconflict::kind::value, field);
            c.base = base.*member;
            c.ours = ours.*member;
            c.theirs = theirs.*member;
            conflicts.push_back(c);
        }
    };
    value("filetype", &ds1t::filetype);
    value("act", &ds1t::act);
    if (!pick(base.tiles, ours.tiles, theirs.tiles, favour, samenames, merged.tiles))
        conflicts.emplace_back(mergeconflict::kind::names);
}

void mergeend(const ds1t& base, const ds1t& ours, const ds1t& theirs, mergeside favour, ds1t& merged,
              std::vector<mergeconflict>& conflicts)
{
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    if (!pick(base.endpart, ours.endpart, theirs.endpart, favour, equal, merged.endpart))
        conflicts.emplace_back(mergeconflict::kind::endpart);
}

// Every cell of three documents of the same shape, into merged.
void mergecells(const ds1t& base, const ds1t& ours, const ds1t& theirs, mergeside favour, ds1t& merged,
                std::vector<mergeconflict>& conflicts)
{
    const std::size_t columns = std::size_t(base.columns()), rowbytes = 4 * columns;
    const std::size_t rows = std::size_t(base.rows()), layers = base.mapbytecount() / (rowbytes * rows);
    for (std::size_t r = 0; r < layers * rows; ++r) {
        const std::size_t at = r * rowbytes;
        // most rows are changed on one side at most
        if (std::memcmp(ours.mapbytes() + at, base.mapbytes() + at, rowbytes) == 0) {
            std::memcpy(merged.mapbytes() + at, theirs.mapbytes() + at, rowbytes);
            continue;
        }
        if (std::memcmp(theirs.mapbytes() + at, base.mapbytes() + at, rowbytes) == 0) {
            std::memcpy(merged.mapbytes() + at, ours.mapbytes() + at, rowbytes);
            continue;
        }
        for (std::size_t x = 0; x < columns; ++x) {
            const std::size_t i = r * columns + x;
            const cellt &b = base.storedcells()[i], &o = ours.storedcells()[i], &t = theirs.storedcells()[i];
            if (!pick(b, o, t, favour, samecell, merged.storedcells()[i])) {
                mergeconflict c(mergeconflict::kind::cell);
                c.map = int(r / rows) + 1;
                c.col = int(x);
                c.row = int(r % rows);
                c.basecell = b;
                c.ourcell = o;
                c.theircell = t;
                conflicts.push_back(c);
            }
        }
    }
}

}  // namespace

mergeresult mergeds1(const ds1t& base, const ds1t& ours, const ds1t& theirs, mergeside favour)
{
    const ds1t& favoured = favour == mergeside::ours ? ours : theirs;
    const bool ourshape = !sameshape(ours, base), theirshape = !sameshape(theirs, base);
    mergeresult result;
    if (!ourshape && !theirshape) {
        result.merged = std::make_unique<ds1t>(base);
        mergeparts(base, ours, theirs, favour, *result.merged, result.conflicts);
        mergecells(base, ours, theirs, favour, *result.merged, result.conflicts);
    } else if (theirshape && (ourshape ? samemaps(ours, theirs) : samemaps(ours, base))) {
        // their maps: ours left the cells as they were, or made the same maps
        result.merged = std::make_unique<ds1t>(ourshape ? favoured : theirs);
        mergeparts(base, ours, theirs, favour, *result.merged, result.conflicts);
    } else if (ourshape && !theirshape && samemaps(theirs, base)) {
        result.merged = std::make_unique<ds1t>(ours);
        mergeparts(base, ours, theirs, favour, *result.merged, result.conflicts);
    } else {
        result.merged = std::make_unique<ds1t>(favoured);
        result.conflicts.emplace_back(mergeconflict::kind::shape);
        return result;
    }
    mergeend(base, ours, theirs, favour, *result.merged, result.conflicts);
    return result;
}
