/*
 * Checks every argument first, so the later casts to a byte lose nothing, then reshapes a one-cell
 * document with an order of zeros, which takes no old map and leaves every cell zero.
 */
#include "format/newdocument.h"

#include <vector>

#include "format/fields.h"

std::unique_ptr<ds1t> newdocument(int columns, int rows, int objmaps, int floormaps, int filetype, int act)
{
    checkvalue(field::columns, columns);
    checkvalue(field::rows, rows);
    const int maps = checkmapcounts(objmaps, floormaps);
    checkvalue(field::filetype, filetype);
    checkvalue(field::act, act);
    auto ds1 = ds1t::create();
    ds1->reshape(objmaps, floormaps, columns, rows, std::vector<int>(std::size_t(maps), 0), 0, 0);
    ds1->filetype = std::uint8_t(filetype);
    ds1->act = std::uint8_t(act);
    ds1->endpart.assign(4, 0);
    return ds1;
}
