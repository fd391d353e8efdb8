// The header's own values, file type and act, changed as one step.
#pragma once

#include "edits/edithistory.h"
#include "format/ds1.h"

// Gives the document the file type and act given, as a step that keeps the
// old values and shows the view it was made in (shown) after undo and redo.
// A value out of 0 to 255 is refused with the error of fields.h that names
// "File type" or "Act", and nothing changes. The same values as now change
// nothing and give an empty step, which the history does not keep.
editstep headerstep(ds1t& ds1, int filetype, int act, const editview& shown);
