// Reads a .ds1 map file into a fresh document.
#pragma once

#include <memory>
#include <string>

#include "ds1.h"
#include "nativefile.h"

// The whole file, or a ds1error; nothing is returned half read.
std::unique_ptr<ds1t> readds1(const std::string& filename);

// The same, from an open file read from its current position.
std::unique_ptr<ds1t> readds1fd(nativefile fd);
