/*
 * Defines the Python class Document over shareddocument, and the module's frombytes. Python
 * arguments are turned into C++ values while the interpreter's lock is held; the work then runs
 * inside withoutgil, and Python results are made after it returns. Inside, a call enters the
 * document through reading, changing or reshaping, the last for edits that give the cells new
 * storage, or takes a shared pointer from current. The arrays handed to scripts hold such a
 * pointer, so their memory outlives both the call and a later reshape.
 */
#include "document.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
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
#include "format/writeds1.h"
#include "io/fileerror.h"
#include "pyerrors.h"
#include "withoutgil.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// The cells of map n (from 1; 0 for every map) as a writable array over
// the document's own bytes, which keeps them alive: shape (maps,) rows,
// columns, 4.
py::array cellview(std::shared_ptr<ds1t> ds1, int n)
{
    const auto rows = py::ssize_t(ds1->rows()), columns = py::ssize_t(ds1->columns());
    const py::ssize_t mapsize = rows * columns * 4;
    // Strides count bytes: 1 to the next property, 4 to the next cell, columns * 4 to the next
    // row. With 3 rows of 5 columns they are 20, 4 and 1, and a map takes 60 bytes.
    std::vector<py::ssize_t> shape{rows, columns, 4}, strides{columns * 4, 4, 1};
    // Fetched before ds1 is moved from below, which leaves it empty.
    std::uint8_t* data = ds1->mapbytes();
    if (n == 0) {
        // The maps lie one after another, so one more axis in front, with a whole map as its
        // stride, covers them all.
        shape.insert(shape.begin(), py::ssize_t(ds1->maplayers()));
        strides.insert(strides.begin(), mapsize);
    } else {
        // Map 1 starts at the first byte; with maps of 60 bytes, map 3 starts at byte 120. The
        // caller must have checked n, as the map method does with checkedmap.
        data += mapsize * (n - 1);
    }
    // A shared pointer on the heap is the array's share in the document. keep owns it until the
    // capsule exists, so it is freed if making the capsule throws.
    auto keep = std::make_unique<std::shared_ptr<ds1t>>(std::move(ds1));
    // The capsule's destructor drops that share when the last array using it goes.
    py::capsule owner(keep.get(), [](void* p) { delete static_cast<std::shared_ptr<ds1t>*>(p); });
    (void)keep.release();  // the capsule's now
    // Given a base object, pybind11 wraps the memory as it is; without owner it would copy the
    // cells, and writes would no longer reach the document.
    return py::array_t<std::uint8_t>(shape, strides, data, owner);
}

py::str textof(const std::string& utf8)
{
    // The decoder returns a new reference, which steal takes over without counting it twice. With
    // "replace", malformed bytes become U+FFFD instead of raising an exception.
    return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(utf8.data(), py::ssize_t(utf8.size()), "replace"));
}

// The header's value field (the file type or the act) as the property
// name, set as Map > Properties sets it.
void headerfield(documentclass& document, const char* name, field f, std::uint8_t ds1t::*member, const char* doc)
{
    // Both lambdas outlive this call and keep name as a bare pointer, so it must point to text
    // that lives as long as the class, such as a literal.
    document.def_property(
        name,
        [member](const shareddocument& d) {
            return withoutgil([&] { return d.reading([&](const ds1t& ds1) { return ds1.*member; }); });
        },
        [name, f, member](shareddocument& d, const py::object& value) {
            // value is a Python object, so it is converted and checked before the interpreter's
            // lock is let go; a refused value never reaches the document.
            const int v = fieldargument(f, name, wholevalue(value, name));
            withoutgil([&] {
                d.changing([&](ds1t& ds1) {
                    // headerstep takes both fields, so the one that isn't being set is passed with
                    // its present value. It is read inside changing, so that a change made by
                    // another thread just before isn't undone.
                    int filetype = ds1.filetype, act = ds1.act;
                    (member == &ds1t::filetype ? filetype : act) = v;
                    headerstep(ds1, filetype, act, {});
                });
            });
        },
        doc);
}

// The Document whose map file's bytes these are.
std::unique_ptr<shareddocument> frombytes(const py::bytes& data)
{
    // This is a view, not a copy: data keeps the Python bytes alive, and they can't change, while
    // the reader works without the interpreter's lock. Unpickling comes through here too, so a
    // damaged pickle meets the same reader errors as a damaged file.
    const std::string_view bytes = data;
    return documentof(
        withoutgil([&] { return readds1bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()); }));
}

py::bytes tobytes(const shareddocument& d)
{
    // The file is put together in a C++ vector without the interpreter's lock; the Python bytes
    // are copied from it once the lock is held again.
    const std::vector<std::uint8_t> bytes =
        withoutgil([&] { return d.reading([](const ds1t& ds1) { return writeds1bytes(ds1); }); });
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::unique_ptr<shareddocument> copyof(const shareddocument& d)
{
    // The copy is made inside reading, so that no edit made through the document can fall in the
    // middle of it.
    return documentof(
        withoutgil([&] { return d.reading([](const ds1t& ds1) { return std::make_unique<ds1t>(ds1); }); }));
}

// clang-format off
constexpr const char* classdoc = R"(A map document: a .ds1 file's header, tile names, maps and end part.

Made by ds1grid.load, ds1grid.new, ds1grid.build and ds1grid.frombytes.
Maps are numbered from 1, columns (x) and rows (y) from 0, as in the
window and ds1tool.

cells is a NumPy array of uint8, shape (maps, rows, columns, 4), that is a
view of the document's own cells: writing it writes the document, and
map(n) is the same as cells[n - 1]. A cell as one number is the view's
cells.view(numpy.uint32)[..., 0]: the four bytes as a word in the
machine's order (on x86 and ARM property 1 is the lowest byte), the one
integer form of a cell in this module.

resize and setmaps always give the document new storage for its cells,
whatever the sizes: every view made before them is detached, keeps the
cells as they were then for as long as it lives, and no longer shows the
document; take doc.cells again after them. Every other change (replace,
the names, the header, the end part) keeps views as they are.

The long calls (load, save, find, match, count, replace, census, render,
image, dump) let go of the interpreter's lock, so that threads of a script
run on several cores; calls on one document from several threads wait for
each other where one of them changes it. Cells written through a view by
another thread while a call reads them are read as they happen to be:
with doc.lock(): holds the document for this thread's own writes through
its views, and the other threads' calls wait until the block ends.

copy.copy, copy.deepcopy and doc.copy() give a document of its own;
pickle takes a document as its file's bytes (doc.tobytes()).)";
// clang-format on

}  // namespace

std::unique_ptr<shareddocument> documentof(std::unique_ptr<ds1t> ds1)
{
    return std::make_unique<shareddocument>(std::move(ds1));
}

int checkedmap(const ds1t& ds1, int n)
{
    // Numbers from scripts start at 1. A 0 must fail here, because cellview would take it for
    // every map and return an array with one axis more.
    if (n < 1 || n > ds1.maplayers())
        throw outside("map", 1, ds1.maplayers());
    return n;
}

cellscope scopeof(const ds1t& ds1, const std::optional<wholenumber>& map)
{
    // Only a missing map means every map; a 0 given by the script goes through checkedmap and is
    // refused.
    return map ? cellscope::wholemap(checkedmap(ds1, map->value)) : cellscope::everymap();
}

void adddocument(py::module_& module)
{
    // of Python's own metaclass, type, as a class of Python's is (and as its
    // stub says): it needs nothing of pybind11's
    documentclass document(module, "Document", classdoc, py::metaclass(reinterpret_cast<PyObject*>(&PyType_Type)));

    headerfield(document, "filetype", field::filetype, &ds1t::filetype,
                "The file type, 0 to 255: the header's Filetype; settable.");
    headerfield(document, "act", field::act, &ds1t::act, "The act, 0 to 255: the header's Act; settable.");
    document.def_property_readonly(
        "columns", [](const shareddocument& d) { return withoutgil([&] { return d.current()->columns(); }); },
        "The columns of every map, 1 to 256 (the header's Xsize + 1); changed by resize.");
    document.def_property_readonly(
        "rows", [](const shareddocument& d) { return withoutgil([&] { return d.current()->rows(); }); },
        "The rows of every map, 1 to 256 (the header's Ysize + 1); changed by resize.");
    document.def_property_readonly(
        "objmaps", [](const shareddocument& d) { return withoutgil([&] { return int(d.current()->objmaps); }); },
        "The object maps, 0 to 9; changed by setmaps.");
    document.def_property_readonly(
        "floormaps", [](const shareddocument& d) { return withoutgil([&] { return int(d.current()->floormaps); }); },
        "The floor maps, 0 to 19; changed by setmaps.");
    document.def(
        "__len__", [](const shareddocument& d) { return withoutgil([&] { return d.current()->maplayers(); }); },
        "The number of maps, 2 x objmaps + floormaps + 1 (1 to 20).");
    document.def("__repr__", [](const shareddocument& d) {
        // A single pointer from current serves all three figures, so they belong to the same state
        // even if another thread resizes the document in between.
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
                    // Only the first tiles.num entries are in use. They are copied out, so that
                    // the Python list can be made after the document has been left.
                    return std::vector<std::string>(ds1.tiles.names.begin(), ds1.tiles.names.begin() + ds1.tiles.num);
                });
            });
            // Wrapped in namesarg because pybind11 would turn plain std::string values into str by
            // decoding them as UTF-8, which fails for many Windows-1252 names.
            return py::cast(namesarg{names});
        },
        [](shareddocument& d, const py::object& value) {
            // The names are taken out of the Python object here, so that the step below works on
            // C++ strings alone.
            const namesarg names = namesvalue(value, "names");
            withoutgil([&] { d.changing([&](ds1t& ds1) { namesstep(ds1, names.names, {}); }); });
        },
        R"(The tile names, as a list of bytes (Windows-1252, as the file holds them).

Set it to a list of at most 20 names without a zero byte, each bytes, or
str that Windows-1252 can write (as ds1tool names takes them).)");
    document.def_property(
        "endpart",
        [](const shareddocument& d) {
            // The end part is copied inside reading; the Python value is made from that copy
            // afterwards.
            return withoutgil([&] { return d.reading([](const ds1t& ds1) { return bytesarg{ds1.endpart}; }); });
        },
        [](shareddocument& d, const py::object& value) {
            bytesarg end = bytesvalue(value, "endpart");
            // Checked before changing is entered, so a refused end part leaves the old one in
            // place. The upper limit itself is accepted.
            if (end.bytes.empty() || end.bytes.size() > std::size_t(ds1t::maxend))
                throw endparterror();
            withoutgil([&] { d.changing([&](ds1t& ds1) { ds1.endpart = std::move(end.bytes); }); });
        },
        R"(The end part: the bytes after the last map, kept as they are.

Set it to 1 to 655,350 bytes (bytes, a bytearray, a memoryview or a list
of ints from 0 to 255): a map file holds at least one byte after its
maps.)");

    // Each read makes a new array object over the same bytes; the 0 asks cellview for all maps
    // with the leading axis.
    document.def_property_readonly(
        "cells", [](const shareddocument& d) { return cellview(withoutgil([&] { return d.current(); }), 0); },
        R"(Every map's cells: a writable NumPy view of the document's own bytes.

Shape (maps, rows, columns, 4), dtype uint8; cells[L - 1, y, x] is the
four property bytes of map L's cell (x, y). No copy is made:
numpy.shares_memory of two reads of it is True. After resize or setmaps
(which detach every view) take it again.)");
    document.def(
        "map",
        [](const shareddocument& d, wholenumber n) {
            // The check and the view use the same pointer, so a setmaps in another thread can't
            // make the number wrong between the two.
            auto ds1 = withoutgil([&] { return d.current(); });
            const int map = checkedmap(*ds1, n.value);
            return cellview(std::move(ds1), map);
        },
        "n"_a, R"(Map n's cells (n from 1): doc.cells[n - 1], shape (rows, columns, 4).)");

    document.def(
        "save",
        [](const shareddocument& d, const filepath& path) {
            // The catch stands outside withoutgil, so the Python exception is raised with the
            // interpreter's lock held again. It names the path as the script gave it, not the
            // converted bytes that save uses.
            try {
                withoutgil([&] { d.reading([&](const ds1t& ds1) { save(ds1, path.bytes); }); });
            } catch (const fileerror& e) {
                raisefileerror(e, path.given);
            }
        },
        "path"_a, R"(Writes the document to path as the window's Save does.

The new file is written beside the old one and takes its place only when
it is whole on the disk, so the file is the old one or the new one, never
half of either; a file with several names is rewritten in place and put
back as it was on failure. Raises FileError (ENOSPC: "Disk full.").)");
    document.def("tobytes", &tobytes, R"(The bytes of the document's map file, as save writes them.)");

    document.def(
        "resize",
        [](shareddocument& d, wholenumber columns, wholenumber rows, wholenumber dx, wholenumber dy) {
            // All four numbers are checked before the document is entered, so a bad offset can't
            // leave it half resized.
            const int c = fieldargument(field::columns, "columns", columns),
                      r = fieldargument(field::rows, "rows", rows);
            const int x = fieldargument(field::offsetx, "dx", dx), y = fieldargument(field::offsety, "dy", dy);
            // reshaping, not changing: views made earlier must keep the old cells, so these can't
            // be altered under them.
            withoutgil([&] { d.reshaping([&](ds1t& ds1) { resizestep(ds1, c, r, x, y, {}); }); });
        },
        "columns"_a, "rows"_a, "dx"_a = 0, "dy"_a = 0, R"(Gives every map columns x rows cells (1 to 256 each).

The cell (x, y) becomes the cell (x + dx, y + dy), dx and dy from -255 to
255; cells moved outside are lost, new ones are 0 0 0 0, as Map > Resize
does. The cells get new storage: every view made before is detached.)");
    document.def(
        "setmaps",
        [](shareddocument& d, wholenumber objmaps, wholenumber floormaps,
           const std::optional<std::vector<wholenumber>>& order) {
            // The number of maps asked for, which order must match in length: setmaps(1, 2) asks
            // for 2 x 1 + 2 + 1 = 5.
            const int count = mapcountarguments(objmaps, floormaps);
            withoutgil([&] {
                d.reshaping([&](ds1t& ds1) {
                    std::vector<int> from;
                    // order can't be checked before this point, because its numbers are bounded by
                    // the present map count, which another thread could change until reshaping has
                    // begun.
                    if (order) {
                        for (const wholenumber& n : *order)
                            from.push_back(n.value);
                        const int old = ds1.maplayers();
                        // With 3 old maps and setmaps(1, 0), three numbers are due: 1, 0, 1 passes
                        // and puts an empty map between two copies of map 1, while 1, 4, 2 fails
                        // because 4 is above 3. The throw comes before mapsstep, so the maps are
                        // still as they were.
                        if (from.size() != std::size_t(count) ||
                            std::any_of(from.begin(), from.end(), [&](int n) { return n < 0 || n > old; }))
                            throw ds1error(ioerr::badvalue, "order must list " + std::to_string(count) +
                                                                " numbers from 0 to " + std::to_string(old));
                    } else {
                        // Without an order the list is made from the old and new counts, so
                        // mapsstep gets one number for each new map in both cases.
                        from = keeporder(ds1.maplayers(), count);
                    }
                    mapsstep(ds1, objmaps.value, floormaps.value, from, {});
                });
            });
        },
        "objmaps"_a, "floormaps"_a, "order"_a = py::none(),
        R"(Gives the document objmaps object maps and floormaps floor maps, as Map > Maps does.

There are then 2 x objmaps + floormaps + 1 maps (at most 20). order lists,
for each new map, the old map it is (from 1; 0 for a new empty map; a
number may repeat); without it the old maps keep their places, new ones
come empty at the end and the last ones go. The cells get new storage:
every view made before is detached.)");

    document.def(
        "summary",
        [](const shareddocument& d) {
            // The lines are gathered as C++ strings first, since Python objects may only be made
            // with the interpreter's lock held.
            const auto lines = withoutgil([&] { return d.reading([](const ds1t& ds1) { return summarylines(ds1); }); });
            py::list result;
            // The lines are Windows-1252, like the tile names, so each is converted to UTF-8
            // before it is decoded.
            for (const std::string& line : lines)
                result.append(textof(cp1252toutf8(line)));
            return result;
        },
        R"(The load summary's lines, as the window shows them and ds1tool info prints them.)");
    document.def(
        "dump",
        [](const shareddocument& d) {
            const std::string text = withoutgil([&] {
                // dumpjson hands over its text in pieces. They are joined in a C++ string, so the
                // whole text can be written without touching Python.
                return d.reading([](const ds1t& ds1) {
                    std::string t;
                    dumpjson(ds1, [&](std::string_view piece) { t.append(piece); });
                    return t;
                });
            });
            // Python's own json module does the parsing, so the script gets ordinary dicts, lists
            // and strings with no conversion code here.
            return py::module_::import("json").attr("loads")(textof(text));
        },
        R"(The document in the text form of ds1tool dump, as Python objects.

A dict of the header fields, "names", "maps" (each a list of rows, each
row a str of cells of eight hex digits separated by spaces) and "endpart"
(lines of hex bytes); ds1grid.build takes it back.)");

    document.def("copy", &copyof, R"(A new Document with the same header, names, cells and end part.)");
    document.def("__copy__", &copyof);
    // copy.deepcopy passes its memo dict, so the method has to accept it; the copying makes no use
    // of it.
    document.def(
        "__deepcopy__", [](const shareddocument& d, const py::object&) { return copyof(d); }, "memo"_a);
    // pickled as its file's bytes
    document.def(py::pickle([](const shareddocument& d) { return py::make_tuple(tobytes(d)); },
                            [](const py::tuple& state) { return frombytes(state[0].cast<py::bytes>()); }));
    module.def("frombytes", &frombytes, "data"_a, R"(The Document of a map file's bytes, as load reads a file.

Raises BadValueError with the reader's message for bytes that aren't a
map file ("Read beyond end of file.").)");

    // These get the same class object, so they must come after it is made; addlock is given the
    // module as well.
    addsearches(document);
    addpictures(document);
    addlock(module, document);
}
