/*
 * Writes a document in file order into a bytesink: header words, tile names, map layers, end part.
 * Both entry points go through writeto, so the bytes are laid out alike whether the target is a
 * descriptor or a file name. One makes and flushes its own sink; the other is handed one by
 * replacefile.
 */
#include "writeds1.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "bytesink.h"
#include "replacefile.h"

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
        // No length is written, so this zero byte is what ends the name.
        out.zerobytes(1);
    }
    word(out, ds1.objmaps);
    word(out, ds1.floormaps);

    const int layers = std::min(ds1.maplayers(), ds1t::maxmaps);
    const int columns = ds1.columns(), rows = ds1.rows();
    for (int L = 1; L <= layers; ++L)
        for (int y = 0; y < rows; ++y) {
            // Four bytes a cell, so a row of 10 columns takes 40 bytes, filled in place with cell
            // x at offset 4 * x.
            std::uint8_t* row = out.room(std::size_t(4 * columns));
            for (int x = 0; x < columns; ++x)
                std::memcpy(row + 4 * x, ds1.cell(L, x, y).props, 4);
        }

    if (ds1.endlen > 0)
        out.bytes(ds1.endpart, std::size_t(std::min(ds1.endlen, std::int32_t(ds1t::maxend))));
}

}  // namespace

void writeds1fd(const ds1t& ds1, int fd)
{
    auto out = std::make_unique<bytesink>(fd, "");
    writeto(ds1, *out);
    out->flush();
}

void writeds1(const ds1t& ds1, const std::string& filename)
{
    replacefile(filename, [&](bytesink& out) { writeto(ds1, out); });
}
