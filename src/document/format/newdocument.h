// A new document, as New makes it.
#pragma once

#include <memory>

#include "format/ds1.h"

// A document of 2 x objmaps + floormaps + 1 maps of columns x rows cells,
// every cell 0 0 0 0, the file type and act given, no tile names, and an
// end part of four zero bytes (the end part's head, holding 0), so that the
// file saved from it loads again. A value out of its range is refused with
// the error of fields.h that names its field, checked in the order of the
// arguments (the order of New's fields); the map counts together with
// checkmapcounts. It replaces the document like a load: the history starts
// afresh.
std::unique_ptr<ds1t> newdocument(int columns, int rows, int objmaps, int floormaps, int filetype, int act);
