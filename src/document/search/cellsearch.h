// Cells found by their bytes (cellpattern.h): the next or previous match,
// every match, their count, a replace of them all as one step of the
// history, and the census of a map's cells (cellcensus.h).
//
// Every operation goes in reading order: the rows of a map top to bottom,
// the cells of a row left to right, then the next map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "edits/cellblock.h"
#include "edits/edithistory.h"
#include "format/ds1.h"
#include "search/cellcensus.h"
#include "search/cellpattern.h"
#include "select/cellselection.h"

// Where an operation looks: every map of the document, one map, a
// rectangle of one map (clipped at its edges), or the cells selected on one
// map (any shape; those beyond its edges left out). A map the document
// lacks holds no cell.
struct cellscope {
    enum class kind { everymap, onemap, area, selection };
    kind where = kind::everymap;
    int map = 1;                                         // onemap, area and selection
    cellrect area;                                       // area
    std::shared_ptr<const cellselection> selected = {};  // selection

    static cellscope everymap() { return {}; }
    static cellscope wholemap(int map) { return {kind::onemap, map, {}}; }
    static cellscope within(int map, const cellrect& area) { return {kind::area, map, area}; }
    static cellscope inselection(int map, std::shared_ptr<const cellselection> cells)
    {
        return {kind::selection, map, {}, std::move(cells)};
    }
};

// One cell of the document: map L (from 1), column and row (from 0).
struct cellplace {
    int map = 1, col = 0, row = 0;
    bool operator==(const cellplace&) const = default;
};

enum class searchway { next, previous };

// The first matching cell of scope after from (before it, for previous),
// wrapping round after the scope's last cell (before its first), so that
// from itself comes last; nothing when no cell of scope matches. from may
// lie outside scope: the cells of scope that follow it in reading order
// come first.
std::optional<cellplace> findcell(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope,
                                  const cellplace& from, searchway way = searchway::next);

// How many cells of scope match.
std::size_t countcells(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope);

// How many of the n cells from cells on match (a map file's cells as
// readds1cells gives a piece of them, say).
std::size_t countcells(const cellt* cells, std::size_t n, const cellpattern& pattern);

// visit for every matching cell of scope, in reading order.
void eachmatch(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope,
               const std::function<void(const cellplace& place, const cellt& cell)>& visit);

// Every matching cell of scope gets what replacement makes of it, as one
// step for the history (its changes on any of the maps). The step holds
// the cells whose bytes changed, in reading order: a match that the
// replacement leaves as it was is not one of them, so changes.size() is the
// number of cells changed. It shows the map and cell of the first change
// (the scope's first cell when there is none) and selects the scope's
// rectangle, or the selection it was made in (selectionview), or that one
// cell.
editstep replacestep(ds1t& ds1, const cellpattern& pattern, const cellreplacement& replacement, const cellscope& scope);

// Whether each of the n cells from cells on matches: out[i] for cells[i].
void matchcells(const cellt* cells, std::size_t n, const cellpattern& pattern, bool* out);

// Every matching cell of scope, in reading order.
std::vector<cellplace> matchplaces(const ds1t& ds1, const cellpattern& pattern, const cellscope& scope);

// Every matching cell of scope gets what replacement makes of it, as
// replacestep does but without a step for the history: the cells are
// changed where they lie, each as one word; returns how many changed.
std::size_t replacecells(ds1t& ds1, const cellpattern& pattern, const cellreplacement& replacement,
                         const cellscope& scope);

// The census of scope's cells: each distinct cell (prop 0), or each
// distinct value of property prop (1 to 4), with the number of the cells
// that have it; by value, smaller first.
std::vector<censusentry> censusbyvalue(const ds1t& ds1, const cellscope& scope, int prop = 0);

// The census of map L, most frequent first, equally frequent ones by their
// value, smaller first. Empty for a map the document lacks.
std::vector<censusentry> census(const ds1t& ds1, int map, int prop = 0);
