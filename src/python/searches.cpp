// Document's searches, as NumPy users expect their answers: find, match,
// count, replace and census.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstring>
#include <vector>

#include "document.h"
#include "pyerrors.h"
#include "withoutgil.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// The cells of map n (from 1), or of every map: where they start among the
// stored cells, and how many.
struct cellspan {
    // Both are in cells, not bytes: first is an offset to add to storedcells(), and count is how
    // far to go from there.
    std::size_t first, count;
};
// Call it while the document is held for reading, on the same document whose cells are then
// walked, so that the span fits the storage. With 10 rows, 8 columns and map 3, a map has 80
// cells, so the span starts at 160 and holds 80; with no map given and 4 maps it is 0 and 320.
cellspan spanof(const ds1t& ds1, const std::optional<wholenumber>& map)
{
    const std::size_t mapcells = std::size_t(ds1.rows()) * std::size_t(ds1.columns());
    if (!map)
        return {0, mapcells * std::size_t(ds1.maplayers())};
    // The map number passes checkedmap before it becomes an offset; maps count from 1, storage
    // from 0.
    return {mapcells * std::size_t(checkedmap(ds1, map->value) - 1), mapcells};
}

// The shape of map n's cells (rows, columns), or every map's (maps, rows,
// columns), with more after it.
std::vector<py::ssize_t> shapeof(const ds1t& ds1, const std::optional<wholenumber>& map,
                                 std::vector<py::ssize_t> more = {})
{
    // The map number is not checked here, as it doesn't alter the shape: spanof does that before a
    // cell is read.
    std::vector<py::ssize_t> shape{py::ssize_t(ds1.rows()), py::ssize_t(ds1.columns())};
    // Maps go first because the cells are stored map after map, so a mask filled straight through
    // in storage order lands in the right places: 3 maps of 10 rows and 8 columns give (3, 10, 8).
    if (!map)
        shape.insert(shape.begin(), py::ssize_t(ds1.maplayers()));
    shape.insert(shape.end(), more.begin(), more.end());
    return shape;
}

py::object findplaces(const shareddocument& d, const patternarg& pattern, const std::optional<wholenumber>& map,
                      bool asarray)
{
    // The interpreter's lock goes before the document's is waited for. A script inside `with
    // doc.lock():` needs the interpreter to reach its release, so waiting here with both would
    // leave each thread waiting for the other. The places come back as values, and Python objects
    // are made from them only after the document is let go.
    const std::vector<cellplace> places = withoutgil([&] {
        return d.reading([&](const ds1t& ds1) { return matchplaces(ds1, pattern.pattern, scopeof(ds1, map)); });
    });
    if (asarray) {
        // No match gives an array of shape (0, 3), and the loop writes nothing.
        py::array_t<std::int64_t> found({py::ssize_t(places.size()), py::ssize_t(3)});
        std::int64_t* out = found.mutable_data();
        for (const cellplace& p : places) {
            *out++ = p.map;
            *out++ = p.col;
            *out++ = p.row;
        }
        return found;
    }
    py::list result(places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        result[i] = py::make_tuple(places[i].map, places[i].col, places[i].row);
    return result;
}

// Matches straight into the array's own memory, so no second mask is held. No other thread has the
// array yet, which is why it can be filled without the interpreter's lock.
py::array matchmask(const shareddocument& d, const patternarg& pattern, const std::optional<wholenumber>& map)
{
    // the array made with the interpreter's lock, of the document's shape as
    // it is now, then filled without it; made again after a resize meanwhile
    for (;;) {
        // The pointer keeps this document alive through the whole turn, so its address can't be
        // given to the one that replaces it, and the comparison below can be relied on.
        const auto ds1 = withoutgil([&] { return d.current(); });
        py::array_t<bool> matched(shapeof(*ds1, map));
        bool* out = matched.mutable_data();
        const bool filled = withoutgil([&] {
            return d.reading([&](const ds1t& now) {
                // A reshaping puts another object in place, perhaps with more cells than the array
                // has room for, so nothing may be written. A plain change of cells keeps the
                // object and its shape, and the mask then shows the cells as they are during this
                // reading.
                if (&now != ds1.get())
                    return false;
                const cellspan span = spanof(now, map);
                matchcells(now.storedcells() + span.first, span.count, pattern.pattern, out);
                return true;
            });
        });
        if (filled)
            return matched;
    }
}

// Gives two arrays in step: counts[i] belongs to the i-th cell or value. Both keep the order of
// censusbyvalue's entries, as nothing is sorted here.
py::tuple censusof(const shareddocument& d, const std::optional<wholenumber>& map,
                   const std::optional<wholenumber>& prop)
{
    // Checked before the document is waited for. A number too big for int arrives as int's highest
    // value and is refused here too.
    if (prop && (prop->value < 1 || prop->value > 4))
        throw outside("prop", 1, 4);
    const std::vector<censusentry> entries = withoutgil([&] {
        // A prop of 0 stands for no property given, and the entries are then whole cells.
        return d.reading(
            [&](const ds1t& ds1) { return censusbyvalue(ds1, scopeof(ds1, map), prop ? prop->value : 0); });
    });
    const auto n = py::ssize_t(entries.size());
    py::array_t<std::int64_t> counts(n);
    std::int64_t* count = counts.mutable_data();
    for (const censusentry& e : entries)
        *count++ = std::int64_t(e.count);
    if (prop) {
        py::array_t<std::uint8_t> values(n);
        std::uint8_t* value = values.mutable_data();
        for (const censusentry& e : entries)
            *value++ = std::uint8_t(e.value);
        return py::make_tuple(values, counts);
    }
    py::array_t<std::uint8_t> cells({n, py::ssize_t(4)});
    std::uint8_t* cell = cells.mutable_data();
    // An entry's value packs the four bytes with property 1 highest: 0x98000102 becomes the row
    // 152, 0, 1, 2.
    for (const censusentry& e : entries) {
        *cell++ = std::uint8_t(e.value >> 24);
        *cell++ = std::uint8_t(e.value >> 16);
        *cell++ = std::uint8_t(e.value >> 8);
        *cell++ = std::uint8_t(e.value);
    }
    return py::make_tuple(cells, counts);
}

}  // namespace

// pybind11 converts the arguments before a bound function runs, so a pattern or replacement that
// can't be read is refused before the document is held, and the work without the interpreter's
// lock sees plain C++ values.
void addsearches(documentclass& document)
{
    document.def("find", &findplaces, "pattern"_a, "map"_a = py::none(), py::kw_only(), "as_array"_a = false,
                 R"(The cells that match pattern: a list of (map, x, y), or with as_array an array.

In reading order: rows top to bottom, cells left to right, then the next
map; in map n alone, or every map when map is None. With as_array=True an
(n, 3) array of int64, a row (map, x, y) a match (numpy.argwhere of match's
mask gives the same places as (map - 1, y, x) when map is None). A pattern
is four fields, one for each property byte, each * (any byte), a number
from 0 to 255 or a range A-B: "152,*,0-3,*", or a sequence such as (152,
None, "0-3", "*") with None for any byte. As ds1tool find.)");
    document.def("match", &matchmask, "pattern"_a, "map"_a = py::none(),
                 R"(Which cells match pattern: an array of bool of the cells' shape without their bytes.

Shape (maps, rows, columns) when map is None, (rows, columns) for map n;
True where the cell matches (see find). doc.cells[doc.match(p)] are the
matching cells, doc.cells[doc.match(p)] = (7, 0, 0, 0) writes them.)");
    document.def(
        "count",
        [](const shareddocument& d, const patternarg& pattern, const std::optional<wholenumber>& map) {
            return withoutgil([&] {
                return d.reading([&](const ds1t& ds1) { return countcells(ds1, pattern.pattern, scopeof(ds1, map)); });
            });
        },
        "pattern"_a, "map"_a = py::none(), R"(How many cells match pattern, in map n or every map (see find).)");
    // The argument is with_ because `with` is a keyword in Python and couldn't be given by name.
    document.def(
        "replace",
        [](shareddocument& d, const patternarg& pattern, const replacementarg& with,
           const std::optional<wholenumber>& map) {
            return withoutgil([&] {
                // Finding and writing happen in one hold of the document, so no other thread's
                // change comes between them and no reading sees the replacement half done.
                return d.changing(
                    [&](ds1t& ds1) { return replacecells(ds1, pattern.pattern, with.replacement, scopeof(ds1, map)); });
            });
        },
        "pattern"_a, "with_"_a, "map"_a = py::none(),
        R"(Gives every cell that matches pattern the replacement; returns how many changed.

A replacement is four fields, each * (or None: the byte kept) or a number:
"*,7,*,*". A cell that the replacement leaves as it was is not counted.
In map n alone, or every map when map is None. As ds1tool replace.)");
    document.def("census", &censusof, "map"_a = py::none(), "prop"_a = py::none(),
                 R"(Each distinct cell with its count: (cells, counts), as numpy.unique gives them.

cells is an (n, 4) array of uint8, each row a distinct cell's four bytes,
in the order of their bytes (property 1 first); counts an array of int64,
how many cells of map n (or of every map, when map is None) are that one:
numpy.unique(doc.cells.reshape(-1, 4), axis=0, return_counts=True). With
prop (1 to 4), the distinct values of that property byte alone, an array
of uint8. Most frequent first, as ds1tool stats lists them:
order = numpy.argsort(-counts, kind="stable").)");
}
