/*
 * Compares two loaded files and lists what differs in one string, to which each step appends. The
 * steps run in a fixed order: header fields and names first, then the map counts, the cells and
 * the end part. A step that finds no difference appends nothing, so an empty string means equal
 * files and gives the status 0, any other 1. The optional picture is painted from the same two
 * files, with its own tests for changed maps and cells.
 */
#include <algorithm>
#include <cstring>
#include <iostream>
#include <utility>

#include "commands.h"
#include "ds1json.h"
#include "io/fileerror.h"
#include "mappicture.h"
#include "options/options.h"
#include "options/usage.h"
#include "palette.h"
#include "pngfile.h"

namespace {

std::string props(const cellt& c)
{
    return std::to_string(c.props[0]) + ' ' + std::to_string(c.props[1]) + ' ' + std::to_string(c.props[2]) + ' ' +
           std::to_string(c.props[3]);
}

// Equal values must add nothing, since diff takes its status from whether the listing is empty.
void header(std::string& out, const char* name, int a, int b)
{
    if (a != b)
        out += std::string(name) + ": " + std::to_string(a) + " -> " + std::to_string(b) + '\n';
}

// the end of a line of the listing: "FROM -> TO"
void change(std::string& out, const std::string& from, const std::string& to)
{
    out += from;
    out += " -> ";
    out += to;
    out += '\n';
}

void names(std::string& out, const ds1t& a, const ds1t& b)
{
    // Slots past the shorter list show as "none": with 2 names in A and 3 in B, k = 2 gives a line
    // that starts "name 3: none -> ".
    auto shown = [](const ds1t& d, int k) {
        return k < d.tiles.num ? namejson(d.tiles.names[std::size_t(k)]) : "none";
    };
    for (int k = 0; k < std::max(a.tiles.num, b.tiles.num); ++k) {
        std::string from = shown(a, k), to = shown(b, k);
        if (from != to) {
            out += "name ";
            out += std::to_string(k + 1);
            out += ": ";
            change(out, from, to);
        }
    }
}

// Cells that one side lacks show as "none".
void cells(std::string& out, const ds1t& a, const ds1t& b)
{
    // One byte offset names the same cell in both files only when their shapes agree, and the row
    // comparison below relies on that.
    const bool sameshape = a.maplayers() == b.maplayers() && a.xsize == b.xsize && a.ysize == b.ysize;
    const int layers = std::max(a.maplayers(), b.maplayers());
    const int rows = std::max(a.rows(), b.rows()), columns = std::max(a.columns(), b.columns());
    const std::size_t rowbytes = 4 * std::size_t(a.columns());
    // props gives four numbers, so "none" never equals a real cell. A place that both sides lack,
    // such as (4,4) with 2 columns by 5 rows against 5 by 2, compares equal and is not listed.
    auto shown = [](const ds1t& d, int L, int x, int y) {
        return L <= d.maplayers() && x < d.columns() && y < d.rows() ? props(d.cell(L, x, y)) : "none";
    };
    for (int L = 1; L <= layers; ++L)
        for (int y = 0; y < rows; ++y) {
            if (sameshape) {
                // rows in file order: most of them are equal
                const std::size_t at = (std::size_t(L - 1) * std::size_t(rows) + std::size_t(y)) * rowbytes;
                // With 10 rows of 5 columns, row 3 of map 2 starts at (1 * 10 + 3) * 20 = 260. An
                // equal row is passed over before a string is built for any of its cells.
                if (std::memcmp(a.mapbytes() + at, b.mapbytes() + at, rowbytes) == 0)
                    continue;
            }
            for (int x = 0; x < columns; ++x) {
                std::string from = shown(a, L, x, y), to = shown(b, L, x, y);
                if (from != to) {
                    out += "map ";
                    out += std::to_string(L);
                    out += " (";
                    out += std::to_string(x);
                    out += ',';
                    out += std::to_string(y);
                    out += "): ";
                    change(out, from, to);
                }
            }
        }
}

// Positions from 1; a position that one side lacks counts as changed.
void endpart(std::string& out, const ds1t& a, const ds1t& b)
{
    header(out, "endlen", a.endlen(), b.endlen());
    const std::int64_t shorter = std::min(a.endlen(), b.endlen()), longer = std::max(a.endlen(), b.endlen());
    // The length test comes first, so endbyte is not asked for a position past the shorter part.
    auto differs = [&](std::int64_t i) { return i > shorter || a.endbyte(i) != b.endbyte(i); };
    for (std::int64_t i = 1; i <= longer; ++i) {
        if (!differs(i))
            continue;
        std::int64_t last = i;
        // Neighbouring changes join into one run: lengths 3 and 5 with the first three bytes equal
        // give i = 4 and last = 5, printed as "endpart positions 4-5".
        while (last < longer && differs(last + 1))
            ++last;
        out += last == i ? "endpart position " + std::to_string(i) + '\n'
                         : "endpart positions " + std::to_string(i) + "-" + std::to_string(last) + '\n';
        // The loop's own step then goes on at last + 1, which is either equal or past the end.
        i = last;
    }
}

// Maps count from 1, columns and rows from 0, hence <= for the one and < for the others. Lower
// bounds are not tested, so callers must start from 1 and 0.
bool has(const ds1t& d, int L, int x, int y)
{
    return L <= d.maplayers() && x < d.columns() && y < d.rows();
}

// A cell that one side lacks counts as changed.
bool cellchanged(const ds1t& a, const ds1t& b, int L, int x, int y)
{
    if (has(a, L, x, y) != has(b, L, x, y))
        return true;
    const cellt from = a.cell(L, x, y), to = b.cell(L, x, y);
    return std::memcmp(from.props, to.props, sizeof from.props) != 0;
}

bool mapchanged(const ds1t& a, const ds1t& b, int L)
{
    // This must come before the comparison of bytes, as one side has no bytes for such a map.
    if (L > a.maplayers() || L > b.maplayers())
        return true;
    if (a.xsize == b.xsize && a.ysize == b.ysize) {
        const std::size_t size = 4 * std::size_t(a.rows()) * std::size_t(a.columns());
        // The map counts may differ here: maps lie one after another from map 1, so the start of
        // map L depends on the size alone. 10 rows of 5 columns take 200 bytes, and map 3 starts
        // at 400.
        const std::size_t at = std::size_t(L - 1) * size;
        return std::memcmp(a.mapbytes() + at, b.mapbytes() + at, size) != 0;
    }
    return true;  // a column or row that one side lacks
}

// B's maps that changed, one under another, 8 pixels a cell: unchanged cells
// dimmed, changed ones at full colour and outlined. A cell that B lacks is
// background, outlined where A has it. With no map changed, B's map 1, all
// dimmed.
void changepicture(const ds1t& a, const ds1t& b, const std::string& file)
{
    std::vector<int> maps;
    for (int L = 1; L <= std::max(a.maplayers(), b.maplayers()); ++L)
        if (mapchanged(a, b, L))
            maps.push_back(L);
    if (maps.empty())
        maps.push_back(1);
    // Sized by the larger width and height, so that cells only A has still get a place to be
    // outlined.
    mappicture picture(int(maps.size()), std::max(a.columns(), b.columns()), std::max(a.rows(), b.rows()), 8);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const int L = maps[i];
        // i is the place in the picture and L the map's number: changed maps 2 and 5 are painted
        // at 0 and 1.
        picture.paint(int(i), [&](int x, int y) {
            const bool changed = cellchanged(a, b, L, x, y);
            // B must be asked first, since its cell is read for the colour right after.
            if (!has(b, L, x, y))
                return cellpaint{background, changed};
            const rgb colour = palette[b.cell(L, x, y).props[0]];
            return changed ? cellpaint{colour, true} : cellpaint{dimmed(colour)};
        });
    }
    savepng(std::move(picture), file);
}

}  // namespace

int diff(const arguments& args)
{
    const commandline line = readcommandline(args, {"--png"});
    needfiles(line.files, {"A", "B"});
    auto a = load(line.files[0]);
    auto b = load(line.files[1]);
    std::string out;
    header(out, "filetype", a->filetype, b->filetype);
    header(out, "xsize", a->xsize, b->xsize);
    header(out, "ysize", a->ysize, b->ysize);
    header(out, "act", a->act, b->act);
    header(out, "num", a->tiles.num, b->tiles.num);
    names(out, *a, *b);
    header(out, "objmaps", a->objmaps, b->objmaps);
    header(out, "floormaps", a->floormaps, b->floormaps);
    cells(out, *a, *b);
    endpart(out, *a, *b);
    // The listing is printed after this, so an exception from the picture leaves it unprinted.
    if (line.given("--png"))
        changepicture(*a, *b, line.value("--png"));
    std::cout << out << std::flush;
    return out.empty() ? 0 : 1;
}
