// The end part of the document as the bytes themselves.
#pragma once

#include <string>

#include "format/ds1.h"
#include "io/bytesink.h"

// endpart[1..endlen], byte for byte; nothing when endlen is 0.
void writeraw(const ds1t& ds1, bytesink& out);

// Writes the raw end part to filename, or throws a ds1error and leaves an
// old file as it was.
void exportraw(const ds1t& ds1, const std::string& filename);
