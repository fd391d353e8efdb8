// Reads a .ds1 map file into a fresh document.
#pragma once

#include <memory>
#include <string>

#include "ds1.h"
#include "nativefile.h"

// What a read keeps: everything, or only the header and the tile names. A
// summary read still reads the file to its end and accepts or refuses it
// exactly as a whole read does; its document has no cells (they read as
// zero) and an empty end part.
enum class ds1keep { everything, summary };

// The whole file, or a ds1error; nothing is returned half read.
std::unique_ptr<ds1t> readds1(const std::string& filename, ds1keep keep = ds1keep::everything);

// The same, from an open file read from its current position.
std::unique_ptr<ds1t> readds1fd(nativefile fd, ds1keep keep = ds1keep::everything);
