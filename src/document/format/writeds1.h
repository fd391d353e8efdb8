// Writes the document as a .ds1 map file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/ds1.h"
#include "io/nativefile.h"

// Replaces filename with the document, or throws a ds1error and leaves the
// old file as it was. A device, FIFO or other non-regular target is written
// directly.
void writeds1(const ds1t& ds1, const std::string& filename);

// Writes the document to an open file, without syncing.
void writeds1fd(const ds1t& ds1, nativefile fd);

// The bytes of the document's map file, in memory.
std::vector<std::uint8_t> writeds1bytes(const ds1t& ds1);
