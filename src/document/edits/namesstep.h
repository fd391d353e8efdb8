// The tile names changed as one step.
#pragma once

#include <string>
#include <vector>

#include "edits/edithistory.h"
#include "format/ds1.h"

// Gives the document the whole list of tile names (Windows-1252 bytes, as
// typednames in typedtext.h reads them), as a step that keeps the old names
// and shows the view it was made in (shown) after undo and redo. More than
// 20 names, or a name that holds a zero byte, is refused with the error of
// fields.h that names "Tile names", and nothing changes. The same names as
// now change nothing and give an empty step.
editstep namesstep(ds1t& ds1, const std::vector<std::string>& names, const editview& shown);
