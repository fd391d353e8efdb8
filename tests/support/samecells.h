// Whether two documents hold the same cells in every map.
#pragma once

#include <cstring>

#include "format/ds1.h"

inline bool samecells(const ds1t& a, const ds1t& b)
{
    return a.maplayers() == b.maplayers() && a.columns() == b.columns() && a.rows() == b.rows() &&
           a.mapbytecount() == b.mapbytecount() && std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}
