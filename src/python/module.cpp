// The extension module ds1grid._ds1grid, which the package ds1grid
// (ds1grid/__init__.py) gives out: map documents loaded, made and saved as
// the window and ds1tool do, with their cells as NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

#include "document.h"
#include "ds1json.h"
#include "format/newdocument.h"
#include "io/fileerror.h"
#include "pyerrors.h"
#include "pyvalues.h"
#include "withoutgil.h"

namespace py = pybind11;
using namespace pybind11::literals;

PYBIND11_MODULE(_ds1grid, module)
{
    // NumPy's API looked up now, while the import holds the interpreter's
    // lock: looked up on a first view instead, under a guard of its own,
    // two threads' first views would wait for each other for ever (one
    // holding the lock and waiting for the guard, the other holding the
    // guard and waiting for the lock)
    py::module_::import("numpy");
    (void)py::detail::npy_api::get();
    (void)py::dtype::of<std::uint8_t>();

    // the script's end, for the threads still in calls then (withoutgil.h)
    py::module_::import("atexit").attr("register")(py::cpp_function(&endcalls));

    module.attr("__version__") = DS1_VERSION;
    adderrors(module);
    adddocument(module);

    module.def(
        "load",
        [](const filepath& path) {
            try {
                return documentof(withoutgil([&] { return load(path.bytes); }));
            } catch (const fileerror& e) {
                raisefileerror(e, path.given);
            }
        },
        "path"_a,
        R"(Reads the map file at path into a new Document, as the window's Load does.

Raises FileError with the program's message for a file that can't be
read (FileNotFoundError "File not found.", "Read beyond end of file.") or
that the document can't hold ("Too many maps: 25 (at most 20).").)");

    module.def(
        "new",
        [](wholenumber columns, wholenumber rows, wholenumber objmaps, wholenumber floormaps, wholenumber filetype,
           wholenumber act) {
            const int c = fieldargument(field::columns, "columns", columns),
                      r = fieldargument(field::rows, "rows", rows);
            mapcountarguments(objmaps, floormaps);
            const int type = fieldargument(field::filetype, "filetype", filetype),
                      a = fieldargument(field::act, "act", act);
            return documentof(newdocument(c, r, objmaps.value, floormaps.value, type, a));
        },
        "columns"_a, "rows"_a, "objmaps"_a = 0, "floormaps"_a = 0, "filetype"_a = 0, "act"_a = 0,
        R"(A new Document, as File > New makes it.

2 x objmaps + floormaps + 1 maps (at most 20) of columns x rows cells
(1 to 256 each), every cell 0 0 0 0; no tile names; an end part of four
zero bytes. Raises BadValueError ("columns must be a whole number from 1
to 256.").)");

    module.def(
        "build",
        [](const py::object& obj) {
            const py::object text = py::isinstance<py::str>(obj) ? obj : py::module_::import("json").attr("dumps")(obj);
            // a lone surrogate as its bytes, which the reader refuses as not UTF-8
            const auto utf8 =
                py::reinterpret_steal<py::bytes>(PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass"));
            if (!utf8)
                throw py::error_already_set();
            const std::string json = utf8;
            return documentof(withoutgil([&] { return buildjson(json); }));
        },
        "obj"_a, R"(A new Document from the text form of ds1tool dump.

obj is what Document.dump() gives (dicts, lists and str), or the JSON
text itself as a str. It is checked whole first; a problem raises
BadValueError naming its place ("map 3, row 7: 15 cells where the header
says 16.").)");
}
