// ds1grid.Document: a map document for scripts, its cells as NumPy arrays
// that are views of the document's own cells. document.cpp makes the class
// with its fields, views and files; searches.cpp, pictures.cpp and
// documentlock.cpp add the rest of its methods.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>

#include "format/ds1.h"
#include "pyvalues.h"
#include "search/cellsearch.h"
#include "shareddocument.h"

// Puts the class Document, with all of its methods, into module.
void adddocument(pybind11::module_& module);

using documentclass = pybind11::class_<shareddocument>;
void addsearches(documentclass& document);
void addpictures(documentclass& document);
void addlock(pybind11::module_& module, documentclass& document);

// What Python gets as a Document that holds ds1.
std::unique_ptr<shareddocument> documentof(std::unique_ptr<ds1t> ds1);

// Map n of the document, from 1; BadValueError "map must be a whole number
// from 1 to 3" for a map it lacks.
int checkedmap(const ds1t& ds1, int n);

// Map n's cells, or every map's when there is no n.
cellscope scopeof(const ds1t& ds1, const std::optional<wholenumber>& map);
