// The module's errors: ds1grid.Error with the program's own message and
// code, as FileError (also an OSError) for the work on a file and as
// BadValueError (also a ValueError) for a value, a pattern or a text that
// is refused; and the module's own refusals.
#pragma once

#include <pybind11/pybind11.h>

#include "format/ds1error.h"

// Puts the three classes into module and turns the core's errors that reach
// Python into them: a fileerror (fileerror.h) into FileError naming its
// file, any other ds1error and a picture too large to make into
// BadValueError.
void adderrors(pybind11::module_& module);

// A number that one of the module's arguments can't take, named as in its
// message: "Map must be a whole number from 1 to 3".
ds1error outside(const char* name, int lo, int hi);

// An end part of a length that no map file holds.
ds1error endparterror();
