// Feeds arbitrary bytes to the reader. A summary read, a read of the cells
// alone (readds1cells) and a read of the bytes from memory must accept and
// refuse what a whole read does, the latter two with the same cells, the
// read of the cells also when it refuses what the file's size refuses first
// (and then before any piece); whatever loads must save (to a file and to
// memory alike), and load again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "memfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int in = memfile("in"), saved = memfile("saved");
    fill(in, data, size);
    std::string summary;
    try {
        readds1fd(in, ds1keep::summary);
    } catch (const ds1error& e) {
        summary = e.what();
    }
    ::lseek(in, 0, SEEK_SET);
    static cellbuffer buffer;  // kept from one input to the next, as a search over many files keeps it
    std::vector<cellt> cells;
    std::string cellsread;
    try {
        readds1cellsfd(in, buffer, [&](const ds1t&, std::size_t first, const cellt* piece, std::size_t n) {
            if (first != cells.size())
                std::abort();
            cells.insert(cells.end(), piece, piece + n);
        });
    } catch (const ds1error& e) {
        cellsread = e.what();
    }
    ::lseek(in, 0, SEEK_SET);
    std::size_t pieces = 0;
    std::string sizefirst;
    try {
        readds1cellsfd(
            in, buffer, [&](const ds1t&, std::size_t, const cellt*, std::size_t) { ++pieces; }, sizecheck::first);
    } catch (const ds1error& e) {
        sizefirst = e.what();
    }
    // the file's size alone decides whether it fits: refused, it gave no piece
    if (sizefirst != cellsread || (!sizefirst.empty() && pieces != 0))
        std::abort();
    ::lseek(in, 0, SEEK_SET);
    // the same bytes from memory, as the Python module unpickles them
    std::unique_ptr<ds1t> inmemory;
    std::string memoryread;
    try {
        inmemory = readds1bytes(data, size);
    } catch (const ds1error& e) {
        memoryread = e.what();
    }
    std::unique_ptr<ds1t> ds1;
    try {
        ds1 = readds1fd(in);
    } catch (const ds1error& e) {
        if (summary != e.what() || cellsread != e.what() || memoryread != e.what())
            std::abort();
        return 0;
    }
    if (!memoryread.empty() || writeds1bytes(*inmemory) != writeds1bytes(*ds1))
        std::abort();
    if (!summary.empty() || !cellsread.empty())
        std::abort();
    if (cells.size() * 4 != ds1->mapbytecount() || std::memcmp(cells.data(), ds1->mapbytes(), ds1->mapbytecount()) != 0)
        std::abort();
    fill(saved, nullptr, 0);
    writeds1fd(*ds1, saved);
    std::vector<std::uint8_t> first = contents(saved);
    if (writeds1bytes(*ds1) != first)
        std::abort();
    auto again = readds1fd(saved);  // must load
    fill(saved, nullptr, 0);
    writeds1fd(*again, saved);
    if (contents(saved) != first)
        std::abort();
    return 0;
}
