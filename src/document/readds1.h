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

// Room for the cells of one map file after another: it grows to the
// largest, and is not cleared.
class cellbuffer {
public:
    const cellt* data() const { return cells_.get(); }
    cellt* data() { return cells_.get(); }
    std::size_t size() const { return size_; }
    // Room for n cells; what they hold is left undefined.
    void resize(std::size_t n)
    {
        if (n > capacity_) {
            cells_ = std::make_unique_for_overwrite<cellt[]>(n);
            capacity_ = n;
        }
        size_ = n;
    }

private:
    std::unique_ptr<cellt[]> cells_;
    std::size_t size_ = 0, capacity_ = 0;
};

// A read for a search over many files: it accepts and refuses exactly what
// a whole read does, keeps the header and the tile names in the document as
// a summary read does, and puts the maps' cells in cells (in the file's
// order: map, then row y, then column x).
std::unique_ptr<ds1t> readds1cells(const std::string& filename, cellbuffer& cells);
std::unique_ptr<ds1t> readds1cellsfd(nativefile fd, cellbuffer& cells);
