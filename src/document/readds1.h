// Reads a .ds1 map file into a fresh document.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

// A read for a search over many files: it accepts and refuses exactly what
// a whole read does, keeps the header and the tile names in the document as
// a summary read does, and puts the maps' cells in cells (in the file's
// order: map, then row y, then column x), which keeps its room from one file
// to the next.
std::unique_ptr<ds1t> readds1cells(const std::string& filename, std::vector<cellt>& cells);
std::unique_ptr<ds1t> readds1cellsfd(nativefile fd, std::vector<cellt>& cells);
