// Writes the full-capacity map file (20 maps of 256 x 256 cells, 20 names, a
// 655,350-byte end part) as OUT, and as OUT2 the same with one cell changed.
#include <iostream>

#include "ds1builder.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: makefull OUT [OUT2]\n";
        return 2;
    }
    ds1builder b = fullcapacity();
    writefile(argv[1], b.build());
    if (argc == 3) {
        bytes changed = b.build();
        changed[b.celloffset(13, 200, 100)] ^= 1;
        writefile(argv[2], changed);
    }
    return 0;
}
