// Writes the map files that the whole-process benchmarks use: the
// full-capacity file (20 maps of 256 x 256 cells, 20 names and a
// 655,350-byte end part), or with --small one of about 1 KB.
// usage: makefull FILE [--small]
#include <cstdio>
#include <string>

#include "ds1builder.h"

int main(int argc, char** argv)
{
    const bool small = argc == 3 && std::string(argv[2]) == "--small";
    if (argc != 2 && !small) {
        std::fprintf(stderr, "usage: makefull FILE [--small]\n");
        return 2;
    }
    ds1builder b = fullcapacity();
    if (small) {
        b = ds1builder();
        b.xsize = 7;
        b.ysize = 7;
        b.names = {"floor", "wall"};
        b.endpart = bytes(200, 1);
    }
    writefile(argv[1], b.build());
    return 0;
}
