// Writes the map files that the whole-process benchmarks use: the
// full-capacity file (20 maps of 256 x 256 cells, 20 names and a
// 655,350-byte end part) as OUT, and as OUT2 the same with one cell changed;
// or with --small a file of about 1 KB as OUT.
// usage: makefull OUT [OUT2 | --small]
#include <iostream>
#include <string>

#include "ds1builder.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: makefull OUT [OUT2 | --small]\n";
        return 2;
    }
    if (argc == 3 && std::string(argv[2]) == "--small") {
        ds1builder b;
        b.xsize = 7;
        b.ysize = 7;
        b.names = {"floor", "wall"};
        b.endpart = bytes(200, 1);
        writefile(argv[1], b.build());
        return 0;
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
