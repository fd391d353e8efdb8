/*
 * Turns the program's C++ errors into Python exceptions, built by two makers that adderrors
 * fetches and that must be in place before anything is raised. Errors that leave a bound function
 * reach the registered translator, while raisefileerror serves callers that still have the
 * script's own path object; both build file errors through raisefile. The remaining functions only
 * build refusals for their callers to throw.
 */
#include "pyerrors.h"

#include <exception>
#include <string>

#include "format/ds1.h"
#include "mappicture.h"

namespace py = pybind11;

namespace {

// The makers of the errors in ds1grid/_errors.py, kept for as long as the
// process runs; set once, as the module is imported.
struct errormakers {
    py::handle fileerror, badvalue;
};
// Plain handles, so no destructor drops a reference after the interpreter has gone.
errormakers made;

py::object text(const std::string& s)
{
    // Bytes that aren't UTF-8 become replacement characters, so a message quoting them doesn't
    // fail to decode.
    return py::reinterpret_steal<py::object>(PyUnicode_DecodeUTF8(s.data(), py::ssize_t(s.size()), "replace"));
}

// Raises error, made by maker(args...).
template <class... args_t>
void raise(py::handle maker, args_t&&... args)
{
    const py::object error = maker(std::forward<args_t>(args)...);
    // The type comes from the object, since a maker may return a subclass. This only sets Python's
    // error; nothing is thrown.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
}

void raisefile(const fileerror& e, py::handle filename)
{
    const py::object err = e.systemerror() ? py::object(py::int_(e.systemerror())) : py::object(py::none());
    raise(made.fileerror, err, text(errortext(e.what())), e.code(), filename);
}

}  // namespace

void adderrors(py::module_&)
{
    const py::module_ errors = py::module_::import("ds1grid._errors");
    // release() hands the counted reference to the bare handle, which keeps the maker alive.
    made.fileerror = py::object(errors.attr("_fileerror")).release();
    made.badvalue = py::object(errors.attr("_badvalue")).release();

    // NOLINTNEXTLINE(performance-unnecessary-value-param): pybind11 takes a translator of this type
    py::register_exception_translator([](std::exception_ptr p) {
        // An exception that no clause catches leaves the lambda, and pybind11 passes it to the
        // next translator.
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const fileerror& e) {
            // the file as the system gives names back (os.fsdecode)
            raisefile(e, py::reinterpret_steal<py::object>(
                             PyUnicode_DecodeFSDefaultAndSize(e.file().data(), py::ssize_t(e.file().size()))));
        } catch (const ds1error& e) {
            raise(made.badvalue, text(errortext(e.what())), e.code());
        } catch (const picturetoolarge& e) {
            raise(made.badvalue, text(errortext(std::string(e.what()) + "; take a smaller cell or one map")),
                  ioerr::badvalue);
        }
    });
}

void raisefileerror(const fileerror& e, py::handle filename)
{
    raisefile(e, filename);
    // Picks up the error that raisefile has just set, so it must follow it directly.
    throw py::error_already_set();
}

ds1error outside(const char* name, int lo, int hi)
{
    return ds1error(ioerr::badvalue, std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " +
                                         std::to_string(hi));
}

ds1error endparterror()
{
    return ds1error(ioerr::badvalue, "endpart must hold from 1 to " + std::to_string(ds1t::maxend) + " bytes");
}
