/*
 * Hands the end part to a bytesink in one call, cut off at maxend bytes if longer.
 */
#include "exportraw.h"

#include <algorithm>

#include "io/replacefile.h"

void writeraw(const ds1t& ds1, bytesink& out)
{
    out.bytes(ds1.endpart.data(), std::min(ds1.endpart.size(), std::size_t(ds1t::maxend)));
}

void exportraw(const ds1t& ds1, const std::string& filename)
{
    replacefile(filename, [&](bytesink& out) { writeraw(ds1, out); });
}
