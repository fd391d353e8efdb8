// `with doc.lock():`, which holds a document for one thread of a script.
#include "document.h"
#include "withoutgil.h"

namespace py = pybind11;

namespace {

// The lock of one document: the Document, kept for as long as the lock
// lives.
struct documentlock {
    py::object document;
};

shareddocument& held(const documentlock& l)
{
    return l.document.cast<shareddocument&>();
}

}  // namespace

void addlock(py::module_& module, documentclass& document)
{
    py::class_<documentlock>(module, "DocumentLock",
                             R"(What Document.lock() gives: a context manager that holds the document.)",
                             py::metaclass(reinterpret_cast<PyObject*>(&PyType_Type)))
        .def(
            "__enter__",
            [](const documentlock& l) {
                shareddocument& d = held(l);
                // waits for the other threads' calls without the
                // interpreter's lock, which they may need to finish
                withoutgil([&] { d.hold(); });
                return l.document;
            },
            R"(Holds the document for this thread, once the other threads' calls on it are done.)")
        .def(
            "__exit__",
            [](const documentlock& l, const py::args&) {
                if (!held(l).release())
                    throw py::value_error("the document is not held by this thread");
                return false;
            },
            R"(Lets the document go.)");
    document.def(
        "lock", [](const py::object& self) { return documentlock{self}; },
        R"(A context manager that holds the document for this thread: with doc.lock(): ...

Inside the block this thread's own writes through the views and its calls
on the document go ahead, and every other thread's call on it (a save, a
count, a replace) waits until the block ends, so that a save never writes
cells half written. It may be held again inside the block.)");
}
