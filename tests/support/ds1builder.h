// Builds .ds1 map files in memory for tests, seeds, benchmarks and samples.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using bytes = std::vector<std::uint8_t>;

struct ds1builder {
    // Header words as stored; the reader keeps only their low bytes.
    std::uint32_t filetype = 7, xsize = 2, ysize = 1, act = 1, unused = 0;
    std::vector<std::string> names;
    std::optional<std::uint32_t> num;  // defaults to names.size()
    std::uint32_t objmaps = 1, floormaps = 0;
    // The four bytes of cell(L, x, y); a pattern that differs from cell to cell by default.
    std::function<std::uint8_t(int L, int x, int y, int k)> prop = pattern;
    bytes endpart = threebytes();

    static bytes threebytes()
    {
        bytes b(3);
        b[0] = 0xE1, b[1] = 2, b[2] = 3;
        return b;
    }

    static std::uint8_t pattern(int L, int x, int y, int k)
    {
        return std::uint8_t(L * 31 + x * 7 + y * 13 + k * 61 + 1);
    }

    int layers() const { return 2 * int(objmaps & 255) + int(floormaps & 255) + 1; }
    int columns() const { return int(xsize & 255) + 1; }
    int rows() const { return int(ysize & 255) + 1; }

    std::size_t namesbytes() const
    {
        std::size_t n = 0;
        for (const auto& name : names)
            n += name.size() + 1;
        return n;
    }
    // File offset of the first byte of cell(L, x, y).
    std::size_t celloffset(int L, int x, int y) const
    {
        return 24 + namesbytes() + 8 + (std::size_t((L - 1) * rows() + y) * columns() + x) * 4;
    }
    std::size_t endoffset() const { return celloffset(layers() + 1, 0, 0); }

    bytes build() const
    {
        bytes out;
        auto word = [&](std::uint32_t w) {
            for (int i = 0; i < 4; ++i)
                out.push_back(std::uint8_t(w >> (8 * i)));
        };
        word(filetype);
        word(xsize);
        word(ysize);
        word(act);
        word(unused);
        word(num.value_or(std::uint32_t(names.size())));
        for (const auto& name : names) {
            out.insert(out.end(), name.begin(), name.end());
            out.push_back(0);
        }
        word(objmaps);
        word(floormaps);
        for (int L = 1; L <= layers(); ++L)
            for (int y = 0; y < rows(); ++y)
                for (int x = 0; x < columns(); ++x)
                    for (int k = 0; k < 4; ++k)
                        out.push_back(prop(L, x, y, k));
        out.insert(out.end(), endpart.begin(), endpart.end());
        return out;
    }
};

// A document at full capacity: 20 maps of 256 x 256 cells, 20 names and a
// 655,350-byte end part that holds every byte value.
inline ds1builder fullcapacity()
{
    ds1builder b;
    b.xsize = 255;
    b.ysize = 255;
    b.objmaps = 9;
    b.floormaps = 1;
    b.names = std::vector<std::string>(20, "a tile name");
    b.endpart = bytes(655350);
    for (std::size_t i = 0; i < b.endpart.size(); ++i)
        b.endpart[i] = std::uint8_t(i * 7);
    return b;
}

inline void writefile(const std::string& path, const bytes& data)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot create " + path);
    if (!data.empty())
        std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

inline bytes readfile(const std::string& path)
{
    bytes data;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw std::runtime_error("cannot open " + path);
    std::uint8_t buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    return data;
}
