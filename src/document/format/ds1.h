// The map document: everything known about the map file last loaded.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The four property bytes of one cell; props[0] is property 1.
struct cellt {
    std::uint8_t props[4];
};

struct tilest {
    std::uint8_t num = 0;               // tile names in use
    std::array<std::string, 20> names;  // names[k - 1] is name k; no zero bytes
};

// The document keeps only what a file holds: the cells of maps 1 to
// maplayers(), in the file's own order (map, then row y, then column x), and
// the end part's endlen() bytes. Cells and end-part positions outside that
// read as zero and cannot be written.
struct ds1t {
    // The document before any load: one map of one cell, every field zero.
    static std::unique_ptr<ds1t> create();
    ds1t(const ds1t& other);
    ds1t& operator=(const ds1t&) = delete;

    static constexpr int maxmaps = 20;
    static constexpr int maxnames = 20;
    static constexpr int maxside = 256;    // columns and rows of the largest map
    static constexpr int maxend = 655350;  // capacity of the end part

    std::uint8_t xsize = 0;  // largest column index (a map is xsize + 1 wide)
    std::uint8_t ysize = 0;  // largest row index
    std::uint8_t filetype = 0;
    std::uint8_t objmaps = 0;
    std::uint8_t floormaps = 0;
    std::uint8_t act = 0;
    tilest tiles;
    std::vector<std::uint8_t> endpart;  // endpart[i - 1] is position i

    // Maps the file holds: 2 x objmaps + floormaps + 1 (1 to 766 by the field widths;
    // a loaded document never has more than maxmaps).
    int maplayers() const { return 2 * int(objmaps) + int(floormaps) + 1; }
    int columns() const { return int(xsize) + 1; }
    int rows() const { return int(ysize) + 1; }

    // Valid bytes of the end part.
    std::int32_t endlen() const { return std::int32_t(endpart.size()); }
    // The end-part byte at position i (from 1); 0 outside 1 to endlen.
    std::uint8_t endbyte(std::int64_t i) const
    {
        return i >= 1 && i <= std::int64_t(endpart.size()) ? endpart[std::size_t(i - 1)] : 0;
    }

    // Sizes the cell store to the header: min(maplayers(), maxmaps) maps of
    // rows() x columns() cells, every one zero.
    void sizemaps();
    // The same without clearing, for a reader that fills every byte of
    // mapbytes() at once.
    void sizemapsforoverwrite();

    // Gives the document 2 x objmaps + floormaps + 1 maps of columns x rows
    // cells, and the header the counts and sizes that say so, keeping cells:
    // new map L's cell (x, y) is the old cell(from[L - 1], x - dx, y - dy),
    // zero where from[L - 1] is 0 or that cell lies outside the old maps.
    // from holds an entry for each new map. A shape beyond the capacity
    // (more than maxmaps maps, a side outside 1 to maxside) or a wrong count
    // of entries throws std::invalid_argument; nothing changes when it
    // throws.
    void reshape(int objmaps, int floormaps, int columns, int rows, std::span<const int> from, int dx, int dy);

    // Map L counts from 1, x (the column) and y (the row) from 0. A cell
    // outside the stored maps reads as zero; writing it does nothing.
    cellt cell(int L, int x, int y) const
    {
        const std::size_t i = index(L, x, y);
        return i == npos ? cellt{} : cells_[i];
    }
    void setcell(int L, int x, int y, const cellt& c)
    {
        const std::size_t i = index(L, x, y);
        if (i != npos)
            cells_[i] = c;
    }

    // Whether the cell store has the shape the header gives.
    bool sized() const { return layers_ == std::min(maplayers(), maxmaps) && cols_ == columns() && rows_ == rows(); }

    // The stored cells in the file's order (map, then row y, then column x),
    // mapbytecount() / 4 of them.
    const cellt* storedcells() const { return cells_.get(); }
    cellt* storedcells() { return cells_.get(); }

    // The stored cells as the file lays them out, four bytes a cell.
    std::uint8_t* mapbytes() { return cells_[0].props; }
    const std::uint8_t* mapbytes() const { return cells_[0].props; }
    std::size_t mapbytecount() const { return 4 * std::size_t(layers_) * std::size_t(rows_) * std::size_t(cols_); }

private:
    ds1t() { sizemaps(); }

    static constexpr std::size_t npos = std::size_t(-1);
    std::size_t index(int L, int x, int y) const
    {
        if (L < 1 || L > layers_ || x < 0 || x >= cols_ || y < 0 || y >= rows_)
            return npos;
        return (std::size_t(L - 1) * std::size_t(rows_) + std::size_t(y)) * std::size_t(cols_) + std::size_t(x);
    }

    struct blockdeleter {
        void operator()(cellt* p) const;
    };
    static std::unique_ptr<cellt[], blockdeleter> cellblock(std::size_t count);

    std::unique_ptr<cellt[], blockdeleter> cells_;
    int layers_ = 0, cols_ = 0, rows_ = 0;  // what cells_ holds
};
