#include "blocktext.h"

#include <algorithm>
#include <cstring>

#include "cellhex.h"
#include "ds1error.h"
#include "readable.h"

namespace {

[[noreturn]] void refuse(std::size_t line, std::size_t column, const std::string& problem)
{
    throw ds1error(ioerr::invalidnumeric,
                   "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem);
}

constexpr auto maxside = std::size_t(ds1t::maxside);

}  // namespace

std::string blocktext(const cellblock& block, std::string_view newline)
{
    if (block.width <= 0 || block.height <= 0)
        return {};
    const auto width = std::size_t(block.width), height = std::size_t(block.height);
    std::string t(height * (9 * width - 1 + newline.size()), '\0');
    char* q = t.data();
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            if (x)
                *q++ = '\t';
            q = hexcell(q, block.cells[y * width + x]);
        }
        q = std::copy(newline.begin(), newline.end(), q);
    }
    return t;
}

cellblock readblock(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (text.empty())
        refuse(1, 1, "no cells");
    cellblock block;
    std::size_t line = 0, width = 0;
    for (std::size_t at = 0; at < text.size();) {
        ++line;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view row = text.substr(at, end - at);
        if (end < text.size() && row.ends_with('\r'))
            row.remove_suffix(1);
        at = end + 1;
        if (line > maxside)
            refuse(line, 1, "more than " + std::to_string(maxside) + " rows");
        if (row.empty())
            refuse(line, 1, "no cells");

        const std::size_t cells = std::size_t(std::count(row.begin(), row.end(), '\t')) + 1;
        const auto ragged = [&](std::size_t column) {
            refuse(line, column, std::to_string(cells) + (cells == 1 ? " cell" : " cells") + " where line 1 has " +
                                     std::to_string(width));
        };
        std::size_t column = 0;
        for (std::size_t from = 0; from <= row.size();) {
            ++column;
            const std::size_t tab = std::min(row.find('\t', from), row.size());
            const std::string_view cell = row.substr(from, tab - from);
            from = tab + 1;
            if (line == 1 && column > maxside)
                refuse(line, column, "more than " + std::to_string(maxside) + " cells in a row");
            if (cell.empty())
                refuse(line, column, from > row.size() ? "a tab ends the line" : "an empty cell");
            if (line > 1 && column > width)
                ragged(column);
            cellt c;
            if (cell.size() != 8 || !readhexcell(cell.data(), c)) {
                const std::string shown = shortened(cell, 20);
                refuse(line, column, "'" + shown + "' is not 8 hex digits");
            }
            block.cells.push_back(c);
        }
        if (line == 1)
            width = column;
        else if (column < width)
            ragged(column + 1);
    }
    block.width = int(width);
    block.height = int(line);
    return block;
}
