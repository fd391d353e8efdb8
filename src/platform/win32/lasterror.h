// What a failed Windows call's error code means to the user.
#pragma once

#include "format/ds1error.h"

// The error for code (GetLastError), code its systemerror(): 2 to 5 are
// the table's own, a full disk is "Disk full", every other code "I/O error
// N" with Windows' number.
ds1error lasterror(unsigned long code);

// The error of the call that just failed.
ds1error lasterror();
