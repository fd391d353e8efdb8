#include "format/readds1.h"

#include <algorithm>

#include "format/ds1error.h"
#include "io/bytesource.h"
#include "io/filehandle.h"

namespace {

// The low byte of a header word; the upper three are ignored.
std::uint8_t lowbyte(bytesource& in)
{
    std::uint8_t b = in.byte();
    in.skipbytes(3);
    return b;
}

ds1error endtoolong()
{
    return ds1error(ioerr::refused, "End part too long (more than " + std::to_string(ds1t::maxend) + " bytes)");
}

// Reads the whole file; the cells go to the document (everything), to take
// piece by piece through buffer (when it is given) or nowhere.
std::unique_ptr<ds1t> readfrom(bytesource& in, ds1keep keep, cellbuffer* buffer = nullptr,
                               const cellpieces* take = nullptr, sizecheck check = sizecheck::after)
{
    auto ds1 = ds1t::create();
    ds1->filetype = lowbyte(in);
    ds1->xsize = lowbyte(in);
    ds1->ysize = lowbyte(in);
    ds1->act = lowbyte(in);
    in.skipbytes(4);  // a word nobody uses
    ds1->tiles.num = lowbyte(in);
    if (ds1->tiles.num > ds1t::maxnames)
        throw ds1error(ioerr::refused, "Too many tile names: " + std::to_string(ds1->tiles.num) + " (at most " +
                                           std::to_string(ds1t::maxnames) + ")");
    for (int k = 0; k < ds1->tiles.num; ++k)
        in.zeroended(ds1->tiles.names[k]);
    ds1->objmaps = lowbyte(in);
    ds1->floormaps = lowbyte(in);
    const int layers = ds1->maplayers();
    if (layers > ds1t::maxmaps)
        throw ds1error(ioerr::refused,
                       "Too many maps: " + std::to_string(layers) + " (at most " + std::to_string(ds1t::maxmaps) + ")");

    // the maps as the file lays them out: map 1 first, row y = 0 first,
    // column x = 0 first within a row, four bytes a cell
    const std::size_t mapbytes = 4 * std::size_t(layers) * std::size_t(ds1->rows()) * std::size_t(ds1->columns());
    if (buffer) {
        // a file whose size already says it is refused, before any piece is given
        if (const std::size_t left = check == sizecheck::first ? in.left() : 0) {
            if (left <= mapbytes)
                throw ds1error(ioerr::readbeyondeof);
            if (left - mapbytes > std::size_t(ds1t::maxend))
                throw endtoolong();
        }
        const std::size_t cells = mapbytes / 4;
        for (std::size_t first = 0; first < cells;) {
            const std::size_t n = std::min(cells - first, cellbuffer::piece);
            in.read(reinterpret_cast<std::uint8_t*>(buffer->data()), 4 * n);
            (*take)(*ds1, first, buffer->data(), n);
            first += n;
        }
    } else if (keep == ds1keep::everything) {
        ds1->sizemapsforoverwrite();
        in.read(ds1->mapbytes(), mapbytes);
    } else {
        in.skipbytes(mapbytes);
    }

    // the end part: every remaining byte, at least one
    const std::uint8_t first = in.byte();
    bool ended;
    if (keep == ds1keep::everything && !buffer) {
        ds1->endpart.push_back(first);
        ended = in.rest(ds1->endpart, ds1t::maxend);
    } else {
        ended = in.skiprest(ds1t::maxend - 1);
    }
    if (!ended)
        throw endtoolong();
    return ds1;
}

}  // namespace

std::unique_ptr<ds1t> readds1fd(nativefile fd, ds1keep keep)
{
    auto in = std::make_unique<bytesource>(fd, "");
    return readfrom(*in, keep);
}

std::unique_ptr<ds1t> readds1bytes(const std::uint8_t* data, std::size_t size)
{
    auto in = std::make_unique<bytesource>(data, size);
    return readfrom(*in, ds1keep::everything);
}

std::unique_ptr<ds1t> readds1(const std::string& filename, ds1keep keep)
{
    filehandle fd(fileopenread(filename));
    auto in = std::make_unique<bytesource>(fd.get(), filename);
    return readfrom(*in, keep);
}

std::unique_ptr<ds1t> readds1cellsfd(nativefile fd, cellbuffer& buffer, const cellpieces& take, sizecheck check)
{
    auto in = std::make_unique<bytesource>(fd, "");
    return readfrom(*in, ds1keep::summary, &buffer, &take, check);
}

std::unique_ptr<ds1t> readds1cells(const std::string& filename, cellbuffer& buffer, const cellpieces& take,
                                   sizecheck check)
{
    filehandle fd(fileopenread(filename));
    auto in = std::make_unique<bytesource>(fd.get(), filename);
    return readfrom(*in, ds1keep::summary, &buffer, &take, check);
}
