// The fuzzer's seed files: small map files that reach every part of the
// reader. Tests use the same cases.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ds1builder.h"

// File names and contents.
inline std::vector<std::pair<std::string, bytes>> seedfiles()
{
    auto small = [](auto edit) {
        ds1builder b;
        b.xsize = 1;
        b.ysize = 1;
        edit(b);
        return b.build();
    };
    return {
        {"plain.ds1", small([](ds1builder&) {})},
        // clang-format off
        {"names.ds1", small([](ds1builder& b) { b.names = {"ab", "", "c"}; })},
        {"maps.ds1", small([](ds1builder& b) { b.objmaps = 2; b.floormaps = 3; })},
        {"one.ds1", small([](ds1builder& b) { b.xsize = 0; b.ysize = 0; b.objmaps = 0; b.endpart = {0}; })},
        {"dirty.ds1", small([](ds1builder& b) { b.filetype = 0xFFFFFF12; b.unused = 7; })},
        {"wide.ds1", small([](ds1builder& b) { b.xsize = 255; b.objmaps = 0; })},
        {"minimal.ds1", bytes(37, 0)},
    };
    // clang-format on
}
