#include "document.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ds1json.h"
#include "edits/headerstep.h"
#include "edits/mapsstep.h"
#include "edits/namesstep.h"
#include "edits/resizestep.h"
#include "format/cp1252.h"
#include "format/fields.h"
#include "format/summary.h"
#include "io/fileerror.h"
#include "mappicture.h"
#include "palette.h"
#include "pngfile.h"
#include "pyerrors.h"
#include "pyvalues.h"
#include "search/cellsearch.h"
#include "shareddocument.h"
#include "zlibpieces.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

constexpr int mostpixels = 32;  // a cell's side in a picture, as ds1tool render allows

// Map n of the document, from 1.
int checkedmap(const ds1t& ds1, int n)
{
    if (n < 1 || n > ds1.maplayers())
        throw outside("Map", 1, ds1.maplayers());
    return n;
}

cellscope scopeof(const ds1t& ds1, const std::optional<wholenumber>& map)
{
    return map ? cellscope::wholemap(checkedmap(ds1, map->value)) : cellscope::everymap();
}

// The cells of map n (from 1; 0 for every map) as a writable array over
// the document's own bytes, which keeps them alive: shape (maps,) rows,
// columns, 4.
py::array cellview(std::shared_ptr<ds1t> ds1, int n)
{
    const auto rows = py::ssize_t(ds1->rows()), columns = py::ssize_t(ds1->columns());
    const py::ssize_t mapsize = rows * columns * 4;
    std::vector<py::ssize_t> shape{rows, columns, 4}, strides{columns * 4, 4, 1};
    std::uint8_t* data = ds1->mapbytes();
    if (n == 0) {
        shape.insert(shape.begin(), py::ssize_t(ds1->maplayers()));
        strides.insert(strides.begin(), mapsize);
    } else {
        data += mapsize * (n - 1);
    }
    auto keep = std::make_unique<std::shared_ptr<ds1t>>(std::move(ds1));
    py::capsule owner(keep.get(), [](void* p) { delete static_cast<std::shared_ptr<ds1t>*>(p); });
    (void)keep.release();  // the capsule's now
    return py::array_t<std::uint8_t>(shape, strides, data, owner);
}

py::bytes bytesof(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

py::str textof(const std::string& utf8)
{
    return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(utf8.data(), py::ssize_t(utf8.size()), "replace"));
}

// The header's value field (the file type or the act) as the property
// name, set as Map > Properties sets it.
void headerfield(py::class_<shareddocument>& document, const char* name, std::uint8_t ds1t::*field, const char* doc)
{
    document.def_property(
        name,
        [field](const shareddocument& d) {
            return withoutgil([&] { return d.reading([&](const ds1t& ds1) { return ds1.*field; }); });
        },
        [field](shareddocument& d, wholenumber v) {
            withoutgil([&] {
                d.changing([&](ds1t& ds1) {
                    int filetype = ds1.filetype, act = ds1.act;
                    (field == &ds1t::filetype ? filetype : act) = v.value;
                    headerstep(ds1, filetype, act, {});
                });
            });
        },
        doc);
}

// clang-format off
constexpr const char* classdoc = R"(A map document: a .ds1 file's header, tile names, maps and end part.

Made by ds1grid.load, ds1grid.new and ds1grid.build. Maps are numbered
from 1, columns (x) and rows (y) from 0, as in the window and ds1tool.

cells is a NumPy array of uint8, shape (maps, rows, columns, 4), that is a
view of the document's own cells: writing it writes the document, and
map(n) is the same as cells[n - 1]. A view made before resize or setmaps
keeps the cells as they were then, for as long as it lives, but no longer
shows the document: take doc.cells again after them. Every other change
(replace, the names, the header, the end part) keeps views as they are.

The long calls (save, find, count, replace, census, render, dump) let go
of the interpreter's lock, so that threads of a script run on several
cores; calls on one document from several threads wait for each other
where one of them changes it. Cells written through a view by another
thread while a call reads them are read as they happen to be.)";
// clang-format on

}  // namespace

std::unique_ptr<shareddocument> documentof(std::unique_ptr<ds1t> ds1)
{
    return std::make_unique<shareddocument>(std::move(ds1));
}

void adddocument(py::module_& module)
{
    py::class_<shareddocument> document(module, "Document", classdoc);

    headerfield(document, "filetype", &ds1t::filetype, "The file type, 0 to 255: the header's Filetype; settable.");
    headerfield(document, "act", &ds1t::act, "The act, 0 to 255: the header's Act; settable.");
    document.def_property_readonly(
        "columns", [](const shareddocument& d) { return withoutgil([&] { return d.current()->columns(); }); },
        "The columns of every map, 1 to 256 (the header's Xsize + 1); changed by resize.");
    document.def_property_readonly(
        "rows", [](const shareddocument& d) { return withoutgil([&] { return d.current()->rows(); }); },
        "The rows of every map, 1 to 256 (the header's Ysize + 1); changed by resize.");
    document.def_property_readonly(
        "objmaps", [](const shareddocument& d) { return withoutgil([&] { return d.current()->objmaps; }); },
        "The object maps, 0 to 9; changed by setmaps.");
    document.def_property_readonly(
        "floormaps", [](const shareddocument& d) { return withoutgil([&] { return d.current()->floormaps; }); },
        "The floor maps, 0 to 19; changed by setmaps.");
    document.def(
        "__len__", [](const shareddocument& d) { return withoutgil([&] { return d.current()->maplayers(); }); },
        "The number of maps, 2 x objmaps + floormaps + 1 (1 to 20).");
    document.def("__repr__", [](const shareddocument& d) {
        const auto ds1 = withoutgil([&] { return d.current(); });
        const int maps = ds1->maplayers();
        return "<ds1grid.Document: " + std::to_string(maps) + (maps == 1 ? " map of " : " maps of ") +
               std::to_string(ds1->columns()) + " x " + std::to_string(ds1->rows()) + " cells>";
    });

    document.def_property(
        "names",
        [](const shareddocument& d) {
            const auto names = withoutgil([&] {
                return d.reading([](const ds1t& ds1) {
                    return std::vector<std::string>(ds1.tiles.names.begin(), ds1.tiles.names.begin() + ds1.tiles.num);
                });
            });
            return py::cast(namesarg{names});
        },
        [](shareddocument& d, const namesarg& names) {
            withoutgil([&] { d.changing([&](ds1t& ds1) { namesstep(ds1, names.names, {}); }); });
        },
        R"(The tile names, as a list of bytes (Windows-1252, as the file holds them).

Set it to a list of at most 20 names without a zero byte, each bytes, or
str that Windows-1252 can write (as ds1tool names takes them).)");
    document.def_property(
        "endpart",
        [](const shareddocument& d) {
            return withoutgil([&] { return d.reading([](const ds1t& ds1) { return bytesarg{ds1.endpart}; }); });
        },
        [](shareddocument& d, const bytesarg& end) {
            if (end.bytes.empty() || end.bytes.size() > std::size_t(ds1t::maxend))
                throw endparterror();
            withoutgil([&] { d.changing([&](ds1t& ds1) { ds1.endpart = end.bytes; }); });
        },
        R"(The end part: the bytes after the last map, kept as they are.

Set it to 1 to 655,350 bytes (bytes, a bytearray, a memoryview or a list
of ints): a map file holds at least one byte after its maps.)");

    document.def_property_readonly(
        "cells", [](const shareddocument& d) { return cellview(withoutgil([&] { return d.current(); }), 0); },
        R"(Every map's cells: a writable NumPy view of the document's own bytes.

Shape (maps, rows, columns, 4), dtype uint8; cells[L - 1, y, x] is the
four property bytes of map L's cell (x, y). No copy is made:
numpy.shares_memory of two reads of it is True. After resize or setmaps
take it again.)");
    document.def(
        "map",
        [](const shareddocument& d, wholenumber n) {
            auto ds1 = withoutgil([&] { return d.current(); });
            const int map = checkedmap(*ds1, n.value);
            return cellview(std::move(ds1), map);
        },
        "n"_a, R"(Map n's cells (n from 1): doc.cells[n - 1], shape (rows, columns, 4).)");

    document.def(
        "save",
        [](const shareddocument& d, const filepath& path) {
            withoutgil([&] { d.reading([&](const ds1t& ds1) { save(ds1, path.bytes); }); });
        },
        "path"_a, R"(Writes the document to path as the window's Save does.

The new file is written beside the old one and takes its place only when
it is whole on the disk, so the file is the old one or the new one, never
half of either; a file with several names is rewritten in place and put
back as it was on failure. Raises FileError ("Disk full.").)");

    document.def(
        "resize",
        [](shareddocument& d, wholenumber columns, wholenumber rows, wholenumber dx, wholenumber dy) {
            withoutgil([&] {
                d.reshaping([&](ds1t& ds1) {
                    return resizestep(ds1, columns.value, rows.value, dx.value, dy.value, {}).whole != nullptr;
                });
            });
        },
        "columns"_a, "rows"_a, "dx"_a = 0, "dy"_a = 0, R"(Gives every map columns x rows cells (1 to 256 each).

The cell (x, y) becomes the cell (x + dx, y + dy), dx and dy from -255 to
255; cells moved outside are lost, new ones are 0 0 0 0, as Map > Resize
does. Views made before it no longer show the document.)");
    document.def(
        "setmaps",
        [](shareddocument& d, wholenumber objmaps, wholenumber floormaps,
           const std::optional<std::vector<wholenumber>>& order) {
            withoutgil([&] {
                d.reshaping([&](ds1t& ds1) {
                    std::vector<int> from;
                    if (order) {
                        for (const wholenumber& n : *order)
                            from.push_back(n.value);
                    } else {
                        from = keeporder(ds1.maplayers(), checkmapcounts(objmaps.value, floormaps.value));
                    }
                    return mapsstep(ds1, objmaps.value, floormaps.value, from, {}).whole != nullptr;
                });
            });
        },
        "objmaps"_a, "floormaps"_a, "order"_a = py::none(),
        R"(Gives the document objmaps object maps and floormaps floor maps, as Map > Maps does.

There are then 2 x objmaps + floormaps + 1 maps (at most 20). order lists,
for each new map, the old map it is (from 1; 0 for a new empty map; a
number may repeat); without it the old maps keep their places, new ones
come empty at the end and the last ones go. Views made before it no
longer show the document.)");

    document.def(
        "find",
        [](const shareddocument& d, const patternarg& pattern, const std::optional<wholenumber>& map) {
            const auto places = withoutgil([&] {
                return d.reading([&](const ds1t& ds1) {
                    std::vector<cellplace> found;
                    eachmatch(ds1, pattern.pattern, scopeof(ds1, map),
                              [&](const cellplace& p, const cellt&) { found.push_back(p); });
                    return found;
                });
            });
            py::list result(places.size());
            for (std::size_t i = 0; i < places.size(); ++i)
                result[i] = py::make_tuple(places[i].map, places[i].col, places[i].row);
            return result;
        },
        "pattern"_a, "map"_a = py::none(), R"(The cells that match pattern, as a list of (map, x, y).

In reading order: rows top to bottom, cells left to right, then the next
map; in map n alone, or every map when map is None. A pattern is four
fields, one for each property byte, each * (any byte), a number from 0
to 255 or a range A-B: "152,*,0-3,*", or a sequence such as
(152, None, "0-3", "*") with None for any byte. As ds1tool find.)");
    document.def(
        "count",
        [](const shareddocument& d, const patternarg& pattern, const std::optional<wholenumber>& map) {
            return withoutgil([&] {
                return d.reading([&](const ds1t& ds1) { return countcells(ds1, pattern.pattern, scopeof(ds1, map)); });
            });
        },
        "pattern"_a, "map"_a = py::none(), R"(How many cells match pattern, in map n or every map (see find).)");
    document.def(
        "replace",
        [](shareddocument& d, const patternarg& pattern, const replacementarg& with,
           const std::optional<wholenumber>& map) {
            return withoutgil([&] {
                return d.changing([&](ds1t& ds1) {
                    return replacestep(ds1, pattern.pattern, with.replacement, scopeof(ds1, map)).changes.size();
                });
            });
        },
        "pattern"_a, "with_"_a, "map"_a = py::none(),
        R"(Gives every cell that matches pattern the replacement; returns how many changed.

A replacement is four fields, each * (or None: the byte kept) or a number:
"*,7,*,*". A cell that the replacement leaves as it was is not counted.
In map n alone, or every map when map is None. As ds1tool replace.)");
    document.def(
        "census",
        [](const shareddocument& d, wholenumber map, const std::optional<wholenumber>& prop) {
            if (prop && (prop->value < 1 || prop->value > 4))
                throw outside("Prop", 1, 4);
            const auto entries = withoutgil([&] {
                return d.reading(
                    [&](const ds1t& ds1) { return census(ds1, checkedmap(ds1, map.value), prop ? prop->value : 0); });
            });
            py::list result(entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i)
                result[i] = py::make_tuple(entries[i].value, entries[i].count);
            return result;
        },
        "map"_a, "prop"_a = py::none(), R"(Each distinct cell of map n with its count, as a list of (value, count).

Most frequent first, equally frequent ones by value. value is the cell's
four bytes as one number, property 1 the highest byte (f"{value:08x}" is
the cell's hex digits); with prop (1 to 4), the distinct values of that
property byte alone. As ds1tool stats.)");
    document.def(
        "render",
        [](const shareddocument& d, const std::optional<wholenumber>& map, wholenumber cell) {
            if (cell.value < 1 || cell.value > mostpixels)
                throw outside("Cell", 1, mostpixels);
            const blockbytes png = withoutgil([&] {
                mappicture picture = d.reading([&](const ds1t& ds1) {
                    const int first = map ? checkedmap(ds1, map->value) : 1;
                    const int last = map ? first : ds1.maplayers();
                    mappicture p(last - first + 1, ds1.columns(), ds1.rows(), cell.value);
                    for (int L = first; L <= last; ++L)
                        p.paint(L - first,
                                [&](int x, int y) { return cellpaint{palette[ds1.cell(L, x, y).props[0]]}; });
                    return p;
                });
                return encodepng(std::move(picture), machinethreads());
            });
            return bytesof(png.bytes.get(), png.size);
        },
        "map"_a = py::none(), "cell"_a = 4,
        R"(Map n, or every map one under another when map is None, as a PNG picture's bytes.

Each cell a square of cell pixels (1 to 32) in the colour of its first
byte, as ds1tool render draws it; the same bytes as ds1tool render
--cell CELL writes.)");

    document.def(
        "summary",
        [](const shareddocument& d) {
            const auto lines = withoutgil([&] { return d.reading([](const ds1t& ds1) { return summarylines(ds1); }); });
            py::list result;
            for (const std::string& line : lines)
                result.append(textof(cp1252toutf8(line)));
            return result;
        },
        R"(The load summary's lines, as the window shows them and ds1tool info prints them.)");
    document.def(
        "dump",
        [](const shareddocument& d) {
            const std::string text = withoutgil([&] {
                return d.reading([](const ds1t& ds1) {
                    std::string t;
                    dumpjson(ds1, [&](std::string_view piece) { t.append(piece); });
                    return t;
                });
            });
            return py::module_::import("json").attr("loads")(textof(text));
        },
        R"(The document in the text form of ds1tool dump, as Python objects.

A dict of the header fields, "names", "maps" (each a list of rows, each
row a str of cells of eight hex digits separated by spaces) and "endpart"
(lines of hex bytes); ds1grid.build takes it back.)");
}
