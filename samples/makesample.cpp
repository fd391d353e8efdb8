// Writes the sample map: five maps of 16 x 10 cells, three tile names and
// a short end part. Each map is framed and carries its number's letter.
#include <cstring>
#include <iostream>

#include "ds1builder.h"

namespace {
// Property 1 for grid character c: the grid shows (b + 169) mod 256.
std::uint8_t shows(char c)
{
    return std::uint8_t(std::uint8_t(c) - 169);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: makesample OUT\n";
        return 2;
    }
    ds1builder b;
    b.filetype = 18;
    b.xsize = 15;
    b.ysize = 9;
    b.act = 2;
    b.names = {"floor", "wall",
               "Stra\xDF"
               "e"};
    b.objmaps = 1;
    b.floormaps = 2;
    b.prop = [](int L, int x, int y, int k) -> std::uint8_t {
        bool frame = x == 0 || y == 0 || x == 15 || y == 9;
        bool letter = (x + y + L) % 5 == 0;
        if (k == 0)
            return frame ? shows('#') : letter ? shows(char('A' + L - 1)) : 0;
        return std::uint8_t(frame || letter ? L * 10 + k : 0);
    };
    b.endpart.clear();
    for (int i = 0; i < 64; ++i)
        b.endpart.push_back(std::uint8_t(i * 7));
    writefile(argv[1], b.build());
    return 0;
}
