// Rewriting an existing file where it is: the same file afterwards, with
// its permissions, owner, attributes and every name it has.
#pragma once

#include <functional>
#include <string>

#include "format/ds1error.h"
#include "io/bytesink.h"

// Writes the open file f through write from its start and cuts it to the
// new length, then syncs it. f is open for reading and writing and was not
// emptied; its old bytes are read first. When a step fails the old bytes
// are written back and the first error is thrown; when that fails too, its
// message says that the old file could not be restored.
void saveinplace(nativefile f, const std::string& path, const std::function<void(bytesink&)>& write);

// The first error of a save whose old bytes could not be put back.
ds1error notrestored(const ds1error& first);
