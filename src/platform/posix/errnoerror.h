// What a failed POSIX call's errno means to the user.
#pragma once

#include <string>

#include "format/ds1error.h"

// The error that errno err of a failed system call on path stands for,
// err its systemerror(). A missing file is "File not found", or "Invalid
// filename" when its folder is missing too.
ds1error errnoerror(int err, const std::string& path);
