// ds1grid.Document: a map document for scripts, its cells as NumPy arrays
// that are views of the document's own cells.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include "format/ds1.h"

// Puts the class Document into module.
void adddocument(pybind11::module_& module);

class shareddocument;

// What Python gets as a Document that holds ds1.
std::unique_ptr<shareddocument> documentof(std::unique_ptr<ds1t> ds1);

// work() with the interpreter's lock let go, so that the script's other
// threads run meanwhile; work touches no Python object.
template <class work_t>
decltype(auto) withoutgil(work_t&& work)
{
    pybind11::gil_scoped_release released;
    return work();
}
