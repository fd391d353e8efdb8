/*
 * Writes a document as JSON by hand into one string buffer, which keeps each cell row and each
 * end-part line on a text line of its own. The lists come from a template that calls back for each
 * item and nests for the maps. Once the buffer holds 64 KiB it goes to the sink after a row or end
 * line, and the rest goes at the end. Names that print pass through the JSON library for their
 * escapes.
 */
#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "cellhex.h"
#include "cp1252.h"
#include "ds1json.h"

namespace {

constexpr std::size_t endline = 32;  // end-part bytes a line

// Whether byte b shows as a character in Windows-1252.
bool printable(std::uint8_t b)
{
    if (b < 0x20 || b == 0x7F)
        return false;
    // From 0x80 to 0x9F a byte counts only if it maps to another code point, as 0x80 does to the
    // euro sign, U+20AC.
    return b < 0x80 || b >= 0xA0 || cp1252(b) != b;
}

void appendhex(std::string& t, const std::uint8_t* p, std::size_t n)
{
    std::size_t at = t.size();
    t.resize(at + 2 * n);
    // Fetched after the resize, which may move the buffer.
    char* q = t.data() + at;
    for (std::size_t i = 0; i < n; ++i)
        q = hexbyte(q, p[i]);
}

void field(std::string& t, const char* name, int value)
{
    t += "  \"";
    t += name;
    t += "\": ";
    t += std::to_string(value);
    // The comma is unconditional, so a field written here can't be the object's last.
    t += ",\n";
}

// "[\n" items(k) ",\n" ... "\n" close, or "[]" when there are none.
template <class item_t>
void list(std::string& t, int n, const char* close, item_t item)
{
    t += '[';
    for (int k = 0; k < n; ++k) {
        t += k ? ",\n" : "\n";
        item(k);
    }
    if (n)
        t += '\n', t += close;
    t += ']';
}

}  // namespace

std::string namejson(const std::string& name)
{
    // An empty name passes this test too and becomes a string.
    if (std::all_of(name.begin(), name.end(), [](char c) { return printable(std::uint8_t(c)); }))
        return nlohmann::json(cp1252toutf8(name)).dump();
    std::string t = "{\"hex\": \"";
    appendhex(t, reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    return t + "\"}";
}

void dumpjson(const ds1t& ds1, const textsink& put)
{
    // The lists are clamped to capacity, while the header fields are written as they stand.
    const int layers = std::min(ds1.maplayers(), ds1t::maxmaps);
    const int rows = ds1.rows(), columns = ds1.columns();
    const std::size_t rowbytes = 4 * std::size_t(columns);
    const std::size_t endlen = std::min(ds1.endpart.size(), std::size_t(ds1t::maxend));

    // the text goes out whenever a piece is full
    constexpr std::size_t piece = 1 << 16;
    std::string t;
    t.reserve(2 * piece);
    auto full = [&] {
        if (t.size() >= piece) {
            put(t);
            t.clear();
        }
    };
    t += "{\n";
    field(t, "filetype", ds1.filetype);
    field(t, "xsize", ds1.xsize);
    field(t, "ysize", ds1.ysize);
    field(t, "act", ds1.act);
    field(t, "num", ds1.tiles.num);
    t += "  \"names\": ";
    list(t, std::min(int(ds1.tiles.num), ds1t::maxnames), "  ", [&](int k) {
        t += "    ";
        t += namejson(ds1.tiles.names[std::size_t(k)]);
    });
    t += ",\n";
    field(t, "objmaps", ds1.objmaps);
    field(t, "floormaps", ds1.floormaps);

    // the cells in the file's order: map, row y, column x, four bytes a cell
    t += "  \"maps\": ";
    list(t, layers, "  ", [&](int l) {
        t += "    ";
        list(t, rows, "    ", [&](int y) {
            t += "      \"";
            std::size_t at = t.size();
            // Eight digits a cell and a space between cells: 64 columns give 256 * 9 / 4 - 1 = 575
            // characters. The loop fills exactly this space, and columns must be at least 1.
            t.resize(at + rowbytes * 9 / 4 - 1);
            char* q = t.data() + at;
            for (int x = 0; x < columns; ++x) {
                if (x)
                    *q++ = ' ';
                q = hexcell(q, ds1.cell(l + 1, x, y));
            }
            t += '"';
            full();
        });
    });
    t += ",\n";

    t += "  \"endpart\": ";
    // Rounds up: 70 bytes give 3 lines, the last holding 6.
    list(t, int((endlen + endline - 1) / endline), "  ", [&](int k) {
        const std::size_t from = std::size_t(k) * endline;
        t += "    \"";
        appendhex(t, ds1.endpart.data() + from, std::min(endline, endlen - from));
        t += '"';
        full();
    });
    t += "\n}\n";
    put(t);
}
