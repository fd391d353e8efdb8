// Writes the tree of map files that bench/files.sh searches: 2,000 files of
// mixed sizes (16 x 16 to 128 x 128 cells, 1 to 9 maps; some 200 MB in all)
// in 20 folders of 10 folders each, the same every time. Most cells are one
// of a few floor and wall cells, one in seven one of 400 others, as a game's
// tiles are; about one in 50 is the cell that the benchmark looks for,
// 65,7,3,1. With --full N, N files at full capacity (20 maps of 256 x 256
// cells) of the same mix instead, in DIR itself: a fifth of their cells is
// 152,0,0,0, the common floor that bench/files.sh finds to print many lines.
// usage: maketree DIR [--full N]
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "ds1builder.h"

int main(int argc, char** argv)
{
    const bool full = argc == 4 && std::string(argv[2]) == "--full";
    if (argc != 2 && !full) {
        std::cerr << "usage: maketree DIR [--full N]\n";
        return 2;
    }
    const int files = full ? std::stoi(argv[3]) : 2000;
    std::mt19937 random(39);
    const auto below = [&](std::uint32_t n) { return std::uint32_t(random() % n); };
    std::uint64_t total = 0;
    for (int k = 0; k < files; ++k) {
        const std::filesystem::path folder = full ? std::filesystem::path(argv[1])
                                                  : std::filesystem::path(argv[1]) / ("act" + std::to_string(k / 100)) /
                                                        ("part" + std::to_string(k / 10 % 10));
        std::filesystem::create_directories(folder);
        ds1builder b;
        b.xsize = 15 + below(113);
        b.ysize = 15 + below(113);
        const std::uint32_t maps = full ? 20 : 1 + below(9);
        if (full)
            b.xsize = b.ysize = 255;
        b.objmaps = below((maps - 1) / 2 + 1);
        b.floormaps = maps - 1 - 2 * b.objmaps;
        b.names = {"floor", "wall", "door"};
        b.endpart = bytes(1 + below(4000), 0x11);
        const std::uint32_t seed = random();
        b.prop = [seed](int L, int x, int y, int k) {
            const std::uint32_t h = (seed ^ std::uint32_t(L * 73856093 ^ x * 19349663 ^ y * 83492791)) * 2654435761u;
            static const std::uint8_t common[4][4] = {{0, 0, 0, 0}, {152, 0, 0, 0}, {153, 1, 2, 0}, {32, 5, 0, 9}};
            static const std::uint8_t sought[4] = {65, 7, 3, 1};
            if (h % 50 == 0)
                return sought[k];
            const std::uint32_t other = (h >> 8) % 400 * 2654435761u;  // one of 400 cells
            return std::uint8_t(h % 7 == 0 ? other >> (8 * k) : common[h >> 28 & 3][k]);
        };
        const bytes file = b.build();
        total += file.size();
        writefile((folder / ("map" + std::to_string(k) + ".ds1")).string(), file);
    }
    std::cout << files << " files, " << total << " bytes\n";
    return 0;
}
