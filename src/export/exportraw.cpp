#include "exportraw.h"

#include <algorithm>

#include "replacefile.h"

void writeraw(const ds1t& ds1, bytesink& out)
{
    const std::int32_t len = std::clamp(ds1.endlen, std::int32_t(0), std::int32_t(ds1t::maxend));
    out.bytes(ds1.endpart, std::size_t(len));
}

void exportraw(const ds1t& ds1, const std::string& filename)
{
    replacefile(filename, [&](bytesink& out) { writeraw(ds1, out); });
}
