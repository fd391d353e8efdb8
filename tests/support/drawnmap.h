// Maps drawn from rows of text for the painting and selection tests, and
// drawn back as text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "format/ds1.h"

// One map of columns x rows cells drawn from rows of text: each letter a
// cell of property 1 that letter (the rest 0), '.' 0 0 0 0; two maps, the
// second all 7 7 7 7, to see that an edit stays on its map.
inline std::unique_ptr<ds1t> drawn(const std::vector<std::string>& lines)
{
    auto ds1 = ds1t::create();
    ds1->xsize = std::uint8_t(lines[0].size() - 1);
    ds1->ysize = std::uint8_t(lines.size() - 1);
    ds1->floormaps = 1;
    ds1->sizemaps();
    for (int y = 0; y < ds1->rows(); ++y)
        for (int x = 0; x < ds1->columns(); ++x) {
            const char ch = lines[std::size_t(y)][std::size_t(x)];
            ds1->setcell(1, x, y, cellt{{std::uint8_t(ch == '.' ? 0 : ch)}});
            ds1->setcell(2, x, y, cellt{{7, 7, 7, 7}});
        }
    return ds1;
}

// Map 1 as the rows of text that drew it ('#' for any cell whose property 1
// is 0xF0, the brush of these tests).
inline std::vector<std::string> text(const ds1t& ds1)
{
    std::vector<std::string> lines;
    for (int y = 0; y < ds1.rows(); ++y) {
        std::string line;
        for (int x = 0; x < ds1.columns(); ++x) {
            const cellt c = ds1.cell(1, x, y);
            line += c.props[0] == 0 ? '.' : c.props[0] == 0xF0 ? '#' : char(c.props[0]);
        }
        lines.push_back(line);
    }
    return lines;
}
