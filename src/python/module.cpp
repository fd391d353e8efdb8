// The Python module ds1grid: map documents loaded, made and saved as the
// window and ds1tool do, with their cells as NumPy arrays.
#include <pybind11/pybind11.h>

#include <string>

#include "document.h"
#include "ds1json.h"
#include "format/newdocument.h"
#include "io/fileerror.h"
#include "pyerrors.h"
#include "pyvalues.h"
#include "shareddocument.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// clang-format off
constexpr const char* moduledoc = R"(Map files (.ds1) for scripts: the document of the ds1grid window and of
ds1tool, with its cells as NumPy arrays.

    import ds1grid
    doc = ds1grid.load("town.ds1")
    doc.map(1)[2:5, 3:8] = (152, 0, 0, 0)    # rows 2 to 4, columns 3 to 7
    print(doc.count("152,*,*,*"))
    doc.save("town.ds1")

load, new and build give a Document. Errors are ds1grid.Error with the
program's own message: FileError (an OSError) for a file that can't be
read or written, BadValueError (a ValueError) for a value that is
refused.)";
// clang-format on

}  // namespace

PYBIND11_MODULE(ds1grid, module)
{
    module.doc() = moduledoc;
    module.attr("__version__") = DS1_VERSION;
    adderrors(module);
    adddocument(module);

    module.def(
        "load", [](const filepath& path) { return documentof(withoutgil([&] { return load(path.bytes); })); }, "path"_a,
        R"(Reads the map file at path into a new Document, as the window's Load does.

Raises FileError with the program's message for a file that can't be
read ("File not found.", "Read beyond end of file.") or that the document
can't hold ("Too many maps: 25 (at most 20).").)");

    module.def(
        "new",
        [](wholenumber columns, wholenumber rows, wholenumber objmaps, wholenumber floormaps, wholenumber filetype,
           wholenumber act) {
            return documentof(
                newdocument(columns.value, rows.value, objmaps.value, floormaps.value, filetype.value, act.value));
        },
        "columns"_a, "rows"_a, "objmaps"_a = 0, "floormaps"_a = 0, "filetype"_a = 0, "act"_a = 0,
        R"(A new Document, as File > New makes it.

2 x objmaps + floormaps + 1 maps (at most 20) of columns x rows cells
(1 to 256 each), every cell 0 0 0 0; no tile names; an end part of four
zero bytes. Raises BadValueError ("Columns must be a whole number from 1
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
