// The map document: everything known about the map file last loaded.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// The four property bytes of one cell; props[0] is property 1.
struct cellt {
    std::uint8_t props[4];
};

struct tilest {
    std::uint8_t num = 0;                // tile names in use
    std::array<std::string, 20> names;   // names[k - 1] is name k; no zero bytes
};

// About 7 MB, so a document lives on the heap: create() hands out a fresh
// one whose memory comes zeroed from the allocator, without a pass over its
// arrays, and pages nobody touches are never faulted in.
struct ds1t {
    static std::unique_ptr<ds1t> create() { return std::unique_ptr<ds1t>(new ds1t); }

    static void* operator new(std::size_t size)
    {
        if (void* p = std::calloc(1, size))
            return p;
        throw std::bad_alloc();
    }
    static void operator delete(void* p) { std::free(p); }

    static constexpr int maxmaps = 20;
    static constexpr int maxnames = 20;
    static constexpr int mapcells = 280;      // columns and rows of the cell array
    static constexpr int maxend = 655350;     // capacity of the end part

    std::uint8_t xsize = 0;      // largest column index (a map is xsize + 1 wide)
    std::uint8_t ysize = 0;      // largest row index
    std::uint8_t filetype = 0;
    std::uint8_t objmaps = 0;
    std::uint8_t floormaps = 0;
    std::uint8_t act = 0;
    tilest tiles;
    cellt maps[maxmaps][mapcells][mapcells];  // [map - 1][x][y]
    std::uint8_t endpart[maxend];             // endpart[i - 1] is position i
    std::int32_t endlen = 0;                       // valid bytes at the start of endpart

    // Maps the file holds: 2 x objmaps + floormaps + 1 (1 to 766 by the field widths;
    // a loaded document never has more than maxmaps).
    int maplayers() const { return 2 * int(objmaps) + int(floormaps) + 1; }

    // Map L counts from 1, x and y from 0.
    cellt& cell(int L, int x, int y) { return maps[L - 1][x][y]; }
    const cellt& cell(int L, int x, int y) const { return maps[L - 1][x][y]; }

    int columns() const { return int(xsize) + 1; }
    int rows() const { return int(ysize) + 1; }

private:
    ds1t() {}  // the arrays keep the zeros of operator new
};
