/*
 * Owns the document's block of cells: allocates, copies and reshapes it. The header fields and the
 * shape in layers_, cols_ and rows_ are kept apart, so a change to objmaps or xsize alone leaves
 * the cells as they are until sizemaps or sizemapsforoverwrite follows. reshape goes the other
 * way: it fills a new block from the old one, then sets shape and header together.
 */
#include "format/ds1.h"

#include <algorithm>
#include <stdexcept>

#include "io/nativememory.h"

void ds1t::blockdeleter::operator()(cellt* p) const
{
    blockfree(p);
}

// cellt is four bytes with nothing to construct, so raw memory holds cells.
std::unique_ptr<cellt[], ds1t::blockdeleter> ds1t::cellblock(std::size_t count)
{
    return std::unique_ptr<cellt[], blockdeleter>(static_cast<cellt*>(blockalloc(count * sizeof(cellt))));
}

std::unique_ptr<ds1t> ds1t::create()
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ds1t>(new ds1t);
}

// cells_ is declared before layers_, cols_ and rows_ and so is initialised first; its size must
// come from other.
ds1t::ds1t(const ds1t& other)
    : xsize(other.xsize), ysize(other.ysize), filetype(other.filetype), objmaps(other.objmaps),
      floormaps(other.floormaps), act(other.act), tiles(other.tiles), endpart(other.endpart),
      cells_(cellblock(other.mapbytecount() / 4)), layers_(other.layers_), cols_(other.cols_), rows_(other.rows_)
{
    std::copy_n(other.mapbytes(), other.mapbytecount(), mapbytes());
}

void ds1t::sizemapsforoverwrite()
{
    const int layers = std::min(maplayers(), maxmaps);
    const std::size_t count = std::size_t(layers) * std::size_t(rows()) * std::size_t(columns());
    // A block with the same number of cells is reused even when the shape differs, so old values
    // can turn up at other coordinates. A fresh document counts 0 cells and count is at least 1,
    // so the first call allocates.
    if (count != std::size_t(layers_) * std::size_t(rows_) * std::size_t(cols_))
        cells_ = cellblock(count);
    layers_ = layers;
    cols_ = columns();
    rows_ = rows();
}

void ds1t::sizemaps()
{
    sizemapsforoverwrite();
    std::fill_n(mapbytes(), mapbytecount(), std::uint8_t(0));
}

void ds1t::reshape(int newobjmaps, int newfloormaps, int newcolumns, int newrows, std::span<const int> from, int dx,
                   int dy)
{
    const int layers = 2 * newobjmaps + newfloormaps + 1;
    if (newobjmaps < 0 || newfloormaps < 0 || layers > maxmaps || newcolumns < 1 || newcolumns > maxside ||
        newrows < 1 || newrows > maxside || from.size() != std::size_t(layers))
        throw std::invalid_argument("a shape beyond the document's capacity");
    auto block = cellblock(std::size_t(layers) * std::size_t(newrows) * std::size_t(newcolumns));
    // the new columns x0 to x1 - 1 of a row hold old cells
    const int x0 = std::clamp(dx, 0, newcolumns), x1 = std::clamp(cols_ + dx, x0, newcolumns);
    cellt* out = block.get();
    for (int L = 1; L <= layers; ++L) {
        const int source = from[std::size_t(L - 1)];
        for (int y = 0; y < newrows; ++y, out += newcolumns) {
            const int oldy = y - dy;
            // Without an overlap x0 - dx may lie outside the old columns, where index gives npos,
            // so such rows must be zeroed here.
            if (source < 1 || source > layers_ || oldy < 0 || oldy >= rows_ || x1 == x0) {
                std::fill_n(out, newcolumns, cellt{});
                continue;
            }
            std::fill_n(out, x0, cellt{});
            // With cols_ 10, newcolumns 8 and dx -4, x0 is 0 and x1 is 6: new columns 0 to 5 take
            // old columns 4 to 9.
            std::copy_n(&cells_[index(source, x0 - dx, oldy)], x1 - x0, out + x0);
            std::fill_n(out + x1, newcolumns - x1, cellt{});
        }
    }
    cells_ = std::move(block);
    layers_ = layers;
    cols_ = newcolumns;
    rows_ = newrows;
    objmaps = std::uint8_t(newobjmaps);
    floormaps = std::uint8_t(newfloormaps);
    xsize = std::uint8_t(newcolumns - 1);
    ysize = std::uint8_t(newrows - 1);
}
