#include "pyerrors.h"

#include <pybind11/eval.h>

#include <exception>
#include <string>

#include "format/ds1.h"
#include "io/fileerror.h"
#include "mappicture.h"

namespace py = pybind11;

namespace {

// The classes, made in Python for their own str(): an OSError's would be
// "[Errno None] None: 'town.ds1'".
constexpr const char* classes = R"(
class Error(Exception):
    """An error of ds1grid, with the program's own message.

    str(error) is the message ("Read beyond end of file."), also args[0];
    code is the program's number for it: 2 File not found, 3 Invalid
    filename, 4 Too many open files, 5 File access denied, 100 Read beyond
    end of file, 101 Disk full, another number for an error of the system
    ("I/O error N"), 1000 a file or text that is refused, 1002 a value that
    is refused.
    """

    code = None


class FileError(Error, OSError):
    """A map file that could not be read or written; the file is as it was.

    filename names it, and str(error) is "FILE: message", as ds1tool prints
    it: "town.ds1: Read beyond end of file."
    """

    def __str__(self):
        if self.filename is None:
            return Error.__str__(self)
        return f"{self.filename}: {self.args[0]}"


class BadValueError(Error, ValueError):
    """A value, a pattern or a text that is refused; nothing changed."""
)";

struct errorclasses {
    py::handle error, fileerror, badvalue;  // kept for as long as the process runs
};
errorclasses made;

py::object text(const std::string& s)
{
    return py::reinterpret_steal<py::object>(PyUnicode_DecodeUTF8(s.data(), py::ssize_t(s.size()), "replace"));
}

// Raises class with the message as the user sees it and the code; the file
// named as the system gives names back (os.fsdecode).
void raise(py::handle type, const std::string& message, int code, const std::string* file = nullptr)
{
    py::object error = py::reinterpret_borrow<py::object>(type)(text(errortext(message)));
    error.attr("code") = code;
    if (file)
        error.attr("filename") = py::reinterpret_steal<py::object>(
            PyUnicode_DecodeFSDefaultAndSize(file->data(), py::ssize_t(file->size())));
    PyErr_SetObject(type.ptr(), error.ptr());
}

}  // namespace

void adderrors(py::module_& module)
{
    py::dict scope;
    scope["__name__"] = "ds1grid";
    py::exec(classes, scope);
    made.error = py::object(scope["Error"]).release();
    made.fileerror = py::object(scope["FileError"]).release();
    made.badvalue = py::object(scope["BadValueError"]).release();
    module.attr("Error") = made.error;
    module.attr("FileError") = made.fileerror;
    module.attr("BadValueError") = made.badvalue;

    // NOLINTNEXTLINE(performance-unnecessary-value-param): pybind11 takes a translator of this type
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const fileerror& e) {
            raise(made.fileerror, e.what(), e.code(), &e.file());
        } catch (const ds1error& e) {
            raise(made.badvalue, e.what(), e.code());
        } catch (const picturetoolarge& e) {
            raise(made.badvalue, e.what(), ioerr::badvalue);
        }
    });
}

ds1error outside(const char* name, int lo, int hi)
{
    return ds1error(ioerr::badvalue, std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " +
                                         std::to_string(hi));
}

ds1error endparterror()
{
    return ds1error(ioerr::badvalue, "End part must hold from 1 to " + std::to_string(ds1t::maxend) + " bytes");
}
