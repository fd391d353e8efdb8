// Writes small map files as seeds for the reader's fuzzer.
#include <string>

#include "ds1builder.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    auto small = [](auto edit) {
        ds1builder b;
        b.xsize = 1;
        b.ysize = 1;
        edit(b);
        return b.build();
    };
    writefile(dir + "/plain.ds1", small([](ds1builder&) {}));
    writefile(dir + "/names.ds1", small([](ds1builder& b) { b.names = {"ab", "", "c"}; }));
    writefile(dir + "/maps.ds1", small([](ds1builder& b) { b.objmaps = 2; b.floormaps = 3; }));
    writefile(dir + "/one.ds1", small([](ds1builder& b) { b.xsize = 0; b.ysize = 0; b.objmaps = 0; b.endpart = {0}; }));
    writefile(dir + "/dirty.ds1", small([](ds1builder& b) { b.filetype = 0xFFFFFF12; b.unused = 7; }));
    writefile(dir + "/wide.ds1", small([](ds1builder& b) { b.xsize = 255; b.objmaps = 0; }));
    writefile(dir + "/minimal.ds1", bytes(37, 0));
    return 0;
}
