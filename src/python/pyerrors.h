// The module's errors: ds1grid.Error with the program's own message and
// code, as FileError (an OSError, built as Python builds its own) for the
// work on a file and as BadValueError (also a ValueError) for a value, a
// pattern or a text that is refused; and the module's own refusals, in its
// own words. The classes themselves are Python's (ds1grid/_errors.py).
#pragma once

#include <pybind11/pybind11.h>

#include "format/ds1error.h"
#include "io/fileerror.h"

// Finds the classes and turns the core's errors that reach Python into
// them: a fileerror into FileError (or the subclass of its errno) naming
// its file as the system gives names back, any other ds1error and a
// picture too large to make into BadValueError.
void adderrors(pybind11::module_& module);

// Raises e as FileError with filename the object that the script gave for
// its file.
[[noreturn]] void raisefileerror(const fileerror& e, pybind11::handle filename);

// An argument's value that the module can't take, named as the script names
// it: "map must be a whole number from 1 to 3".
ds1error outside(const char* name, int lo, int hi);

// An end part of a length that no map file holds.
ds1error endparterror();
