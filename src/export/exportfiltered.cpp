/*
 * Prints chosen bytes of the end part as decimal text into a bytesink, which replacefile supplies
 * when the listing goes to a file.
 */
#include "exportfiltered.h"

#include <algorithm>
#include <cstdint>

#include "io/replacefile.h"

namespace {

// b in decimal without leading zeros.
void number(bytesink& out, std::uint8_t b)
{
    if (b >= 100)
        out.byte(std::uint8_t('0' + b / 100));
    // Tests b rather than the tens digit, so 105 keeps its middle zero.
    if (b >= 10)
        out.byte(std::uint8_t('0' + b / 10 % 10));
    out.byte(std::uint8_t('0' + b % 10));
}

void endline(bytesink& out)
{
    out.byte('\r');
    out.byte('\n');
}

}  // namespace

void writefiltered(const ds1t& ds1, bytesink& out)
{
    number(out, ds1.endbyte(1));
    endline(out);
    // An endlen of 50 gives 45, so rows start at 5, 25 and 45.
    const std::int64_t last = std::int64_t(std::min(ds1.endlen(), std::int32_t(ds1t::maxend))) - 5;
    std::int64_t i = 5;
    do {
        for (int word = 0; word < 4; ++word) {
            number(out, ds1.endbyte(i + std::int64_t(4) * word));
            out.byte('\t');
        }
        endline(out);
        i += 20;
    } while (i <= last);
}

void exportfiltered(const ds1t& ds1, const std::string& filename)
{
    replacefile(filename, [&](bytesink& out) { writefiltered(ds1, out); });
}
