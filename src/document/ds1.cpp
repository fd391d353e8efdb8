/*
 * Allocates, copies and sizes the document's cells, held in one block that comes from blockalloc
 * and goes back through blockfree. The size follows from the header fields, so these must be set
 * before sizemaps or sizemapsforoverwrite is called.
 */
#include "ds1.h"

#include <algorithm>

#include "nativememory.h"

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
    return std::unique_ptr<ds1t>(new ds1t);
}

ds1t::ds1t(const ds1t& other)
    : xsize(other.xsize), ysize(other.ysize), filetype(other.filetype), objmaps(other.objmaps),
      floormaps(other.floormaps), act(other.act), tiles(other.tiles), endpart(other.endpart),
      cells_(cellblock(other.mapbytecount() / 4)),
      layers_(other.layers_), cols_(other.cols_), rows_(other.rows_)
{
    std::copy_n(other.mapbytes(), other.mapbytecount(), mapbytes());
}

void ds1t::sizemapsforoverwrite()
{
    const int layers = std::min(maplayers(), maxmaps);
    const std::size_t count = std::size_t(layers) * std::size_t(rows()) * std::size_t(columns());
    // Compared before the stored sizes change. A block of the same count is kept even for another
    // shape (10 x 20 and 20 x 10 are both 200 cells), so old bytes may remain and the caller must
    // overwrite them all.
    if (count != std::size_t(layers_) * std::size_t(rows_) * std::size_t(cols_))
        cells_ = cellblock(count);
    layers_ = layers;
    cols_ = columns();
    rows_ = rows();
}

void ds1t::sizemaps()
{
    sizemapsforoverwrite();
    // Needed because the block may be the old one, with its cells still in it.
    std::fill_n(mapbytes(), mapbytecount(), std::uint8_t(0));
}
