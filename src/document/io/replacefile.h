// Writes a whole file so that a failure never leaves it half written.
#pragma once

#include <functional>
#include <string>

#include "io/bytesink.h"

// Writes filename through write, or throws a ds1error and leaves an old file
// as it was. A regular (or new) file is written to a temporary file in the
// same folder and renamed over it; symlinks are followed and kept, and the
// old file's mode is kept. An existing file with more than one name, or
// whose folder refuses the temporary file for want of permission, is
// rewritten in place instead (choosesavemethod), its old bytes put back when
// that fails; write may then be called a second time. A read-only file is
// refused before anything is written. A device, FIFO or other non-regular
// target is written directly.
void replacefile(const std::string& filename, const std::function<void(bytesink&)>& write);
