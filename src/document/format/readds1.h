// Reads a .ds1 map file into a fresh document.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "format/ds1.h"
#include "io/nativefile.h"

// What a read keeps: everything, or only the header and the tile names. A
// summary read still reads the file to its end and accepts or refuses it
// exactly as a whole read does; its document has no cells (they read as
// zero) and an empty end part.
enum class ds1keep { everything, summary };

// The whole file, or a ds1error; nothing is returned half read.
std::unique_ptr<ds1t> readds1(const std::string& filename, ds1keep keep = ds1keep::everything);

// The same, from an open file read from its current position.
std::unique_ptr<ds1t> readds1fd(nativefile fd, ds1keep keep = ds1keep::everything);
// The same from a map file's size bytes in memory, from data on.
std::unique_ptr<ds1t> readds1bytes(const std::uint8_t* data, std::size_t size);

// Room for a piece of a map file's cells, kept from one file to the next
// and not cleared: small enough to stay in the processor's cache while the
// piece is read into it and looked at.
class cellbuffer {
public:
    static constexpr std::size_t piece = std::size_t{1} << 15;  // cells (128 KiB)

    cellbuffer() : cells_(std::make_unique_for_overwrite<cellt[]>(piece)) {}
    cellt* data() { return cells_.get(); }

private:
    std::unique_ptr<cellt[]> cells_;
};

// What a read for a search does with the cells: take(header, first, cells,
// n) for each piece of them in the file's order (map, then row y, then
// column x), first the number of the piece's first cell from the start of
// map 1; header holds the file's header and tile names.
using cellpieces = std::function<void(const ds1t& header, std::size_t first, const cellt* cells, std::size_t n)>;

// When a read for a search refuses a file that it can refuse by its size
// alone: as it comes to that, after the pieces; or first, before any piece
// is given (a regular file; it asks the system for the size).
enum class sizecheck { after, first };

// A read for a search over many files: it accepts and refuses exactly what
// a whole read does, keeps the header and the tile names in the document as
// a summary read does, and gives the maps' cells to take, piece by piece,
// through buffer. A file refused after some pieces were given (at its end
// part) still throws: what take made of them is then the caller's to drop.
std::unique_ptr<ds1t> readds1cells(const std::string& filename, cellbuffer& buffer, const cellpieces& take,
                                   sizecheck check = sizecheck::after);
std::unique_ptr<ds1t> readds1cellsfd(nativefile fd, cellbuffer& buffer, const cellpieces& take,
                                     sizecheck check = sizecheck::after);
