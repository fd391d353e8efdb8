#include "blocktext.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "cellhex.h"
#include "format/ds1error.h"
#include "readable.h"

namespace {

[[noreturn]] void refuse(std::size_t line, std::size_t column, const std::string& problem)
{
    throw ds1error(ioerr::invalidnumeric,
                   "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem);
}

constexpr auto maxside = std::size_t(ds1t::maxside);
constexpr std::string_view bom = "\xEF\xBB\xBF";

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
            if (block.hole(int(x), int(y)))
                q = std::copy(holetext.begin(), holetext.end(), q);
            else
                q = hexcell(q, block.cells[y * width + x]);
        }
        q = std::copy(newline.begin(), newline.end(), q);
    }
    return t;
}

void blockreader::add(std::string_view piece)
{
    while (!piece.empty()) {
        // a byte after the end of the last row a block can have
        if (line_ == maxside)
            refuse(line_ + 1, 1, "more than " + std::to_string(maxside) + " rows");
        // line 1 may hold a byte order mark besides
        const std::size_t limit = held + (line_ == 0 ? bom.size() : 0);
        const std::size_t end = std::min(piece.find('\n'), piece.size());
        const bool ended = end < piece.size();
        std::string_view row = piece.substr(0, end);
        piece.remove_prefix(ended ? end + 1 : end);
        if (!pending_.empty() || !ended) {
            // the line's start, held up to one byte past the limit: a line
            // that long is read from its start alone
            pending_.append(row.substr(0, limit + 1 - std::min(limit + 1, pending_.size())));
            row = pending_;
            if (!ended && row.size() <= limit)
                return;
        }
        if (ended && row.size() <= limit && row.ends_with('\r'))
            row.remove_suffix(1);
        readline(row);
        pending_.clear();
    }
}

cellblock blockreader::finish()
{
    // the last line without its line end; an empty text is a line without cells
    if (!pending_.empty() || line_ == 0)
        readline(pending_);
    block_.width = int(width_);
    block_.height = int(line_);
    return std::move(block_);
}

void blockreader::readline(std::string_view row)
{
    const std::size_t line = ++line_;
    if (line == 1 && row.starts_with(bom))
        row.remove_prefix(bom.size());
    // a line longer than any row: its start holds the first problem
    const bool cut = row.size() > held;
    if (cut)
        row = row.substr(0, held);
    if (row.empty())
        refuse(line, 1, "no cells");

    const std::size_t cells = std::size_t(std::count(row.begin(), row.end(), '\t')) + 1;
    const auto ragged = [&](std::size_t column) {
        refuse(line, column,
               std::to_string(cells) +
                   (cut          ? " or more cells"
                    : cells == 1 ? " cell"
                                 : " cells") +
                   " where line 1 has " + std::to_string(width_));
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
        if (line > 1 && column > width_)
            ragged(column);
        if (cell == holetext) {
            // the holes marked from the first one on, every cell before it none
            block_.holes.resize(block_.cells.size());
            block_.holes.push_back(true);
            block_.cells.push_back(cellt{});
            continue;
        }
        cellt c;
        if (cell.size() != 8 || !readhexcell(cell.data(), c)) {
            const std::string shown = shortened(cell, 20);
            refuse(line, column, "'" + shown + "' is not 8 hex digits");
        }
        block_.cells.push_back(c);
        if (!block_.holes.empty())
            block_.holes.push_back(false);
    }
    // (a cut line has always been refused by now: its cells from the 257th
    // on lie within held, and so do 21 bytes or more of a cell in error)
    if (cut)
        refuse(line, column, "more than " + std::to_string(maxside) + " cells in a row");
    if (line == 1)
        width_ = column;
    else if (column < width_)
        ragged(column + 1);
}

cellblock readblock(std::string_view text)
{
    blockreader reader;
    reader.add(text);
    return reader.finish();
}
