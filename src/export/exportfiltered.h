// The end part of the document as a tab-separated text listing.
//
// Read as data, the end part is a four-byte head followed by records of 20
// bytes (five four-byte words). The listing prints the first byte of the
// head on a line of its own, then for every record the first byte of its
// first four words, each followed by a tab. Lines end with CR LF.
//
// The first record line (positions 5, 9, 13, 17) is always written; a
// further one starting at position i (25, 45, ...) only while i <= endlen - 5.
// Positions beyond endlen print 0.
#pragma once

#include <string>

#include "format/ds1.h"
#include "io/bytesink.h"

void writefiltered(const ds1t& ds1, bytesink& out);

// Writes the listing to filename, or throws a ds1error and leaves an old
// file as it was.
void exportfiltered(const ds1t& ds1, const std::string& filename);
