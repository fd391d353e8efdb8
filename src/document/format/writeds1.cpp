/*
 * Lays out the map file once, in writeto, for three kinds of target: an open file, a vector and a
 * named file. The header words come first, with the tile names among them, then the map cells and
 * the end part. The first two targets flush their own sink; the named one hands its sink's
 * handling to replacefile.
 */
#include "format/writeds1.h"

#include <algorithm>
#include <memory>

#include "io/bytesink.h"
#include "io/replacefile.h"

namespace {

// A header word: the kept byte and three zero bytes.
void word(bytesink& out, std::uint8_t b)
{
    out.byte(b);
    out.zerobytes(3);
}

void writeto(const ds1t& ds1, bytesink& out)
{
    word(out, ds1.filetype);
    word(out, ds1.xsize);
    word(out, ds1.ysize);
    word(out, ds1.act);
    out.zerobytes(4);  // the unused word
    word(out, ds1.tiles.num);
    for (int k = 0; k < ds1.tiles.num && k < ds1t::maxnames; ++k) {
        const std::string& name = ds1.tiles.names[k];
        out.bytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
        // The zero byte marks where the name ends, as no length is stored.
        out.zerobytes(1);
    }
    word(out, ds1.objmaps);
    word(out, ds1.floormaps);

    if (ds1.sized()) {
        out.bytes(ds1.mapbytes(), ds1.mapbytecount());
    } else {
        // a header changed after its maps were sized: what it gives, with
        // zeros where nothing is stored
        const int layers = std::min(ds1.maplayers(), ds1t::maxmaps);
        for (int L = 1; L <= layers; ++L)
            for (int y = 0; y < ds1.rows(); ++y)
                for (int x = 0; x < ds1.columns(); ++x)
                    out.bytes(ds1.cell(L, x, y).props, 4);
    }

    // At most maxend bytes of the end part are written, even if more are held.
    out.bytes(ds1.endpart.data(), std::min(ds1.endpart.size(), std::size_t(ds1t::maxend)));
}

}  // namespace

void writeds1fd(const ds1t& ds1, nativefile fd)
{
    // The sink contains its 64 KiB buffer, so it is made on the heap to spare the stack.
    auto out = std::make_unique<bytesink>(fd, "");
    writeto(ds1, *out);
    out->flush();
}

std::vector<std::uint8_t> writeds1bytes(const ds1t& ds1)
{
    std::vector<std::uint8_t> bytes;
    // The eight header words take 32 of the 40 bytes; names are not counted, so the vector may
    // still grow.
    bytes.reserve(40 + ds1.mapbytecount() + ds1.endpart.size());
    auto out = std::make_unique<bytesink>(bytes);
    writeto(ds1, *out);
    out->flush();
    return bytes;
}

void writeds1(const ds1t& ds1, const std::string& filename)
{
    replacefile(filename, [&](bytesink& out) { writeto(ds1, out); });
}
