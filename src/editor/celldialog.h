// The cell dialog: a cell's four property bytes shown in decimal in the
// fields "Props 1" to "Props 4" of a dialog titled "Cell X, Y", and the bytes
// typed there read back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "format/ds1.h"

// Asks for the bytes of cell (col, row), starting from value; nothing when
// the user cancels. A field that is not a whole number keeps the dialog
// open (typedcell's error in the error box).
std::optional<cellt> askcell(int col, int row, const cellt& value);

// The same for the brush's cell, in a dialog titled "Brush cell".
std::optional<cellt> askbrushcell(const cellt& value);

// The four bytes typed: each field a whole number from 0 to 255 in decimal
// digits, with spaces around it or not. Anything else is refused with the
// error "Invalid numeric input".
cellt typedcell(const std::vector<std::string>& fields);
