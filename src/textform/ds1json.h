// The document as JSON text, for diffs, version control and scripts.
//
// An object with the header fields by their names in file order, the tile
// names, every map as a list of rows (one string of cells a row, each cell
// eight hex digits: its four property bytes in order, cells separated by a
// space) and the end part as lines of hex bytes, 32 bytes a line. A name
// whose bytes are all printable in Windows-1252 is a string; any other is
// {"hex": "..."} with its bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "format/ds1.h"
#include "io/textfile.h"

// The JSON value of a tile name.
std::string namejson(const std::string& name);

// The text of a loaded document, given to put in pieces; the same document
// always gives the same text, and a changed cell changes one line of it.
void dumpjson(const ds1t& ds1, const textsink& put);

// The length of the longest text that dumpjson writes for a document at
// the editor's capacity (20 maps of 256 x 256 cells, 20 tile names and a
// 655,350-byte end part) whose names hold up to namebytes bytes each: some
// 13.3 million bytes, most of them the cells.
std::size_t largestdump(std::size_t namebytes);

// The longest text that buildjson takes: the largest dump with names of up
// to 260 bytes (the longest path on Windows), and 1 MiB more for other
// spacing and line ends. Whoever reads a text for buildjson need read no
// more than this and one byte.
extern const std::size_t jsontextlimit;

// The document that the JSON text describes, or a ds1error whose
// message names the place ("map 3, row 17: 63 cells where the header says
// 64"). A document outside the editor's capacity, or one that could not be
// loaded back, is refused; so is a text longer than jsontextlimit, and one
// whose lists and objects nest deeper than a map document's, or that holds
// more values than one does, where that shows, so that no text takes more
// than a few times jsontextlimit of memory.
std::unique_ptr<ds1t> buildjson(std::string_view text);
