#include <algorithm>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cellhex.h"
#include "ds1json.h"
#include "format/cp1252.h"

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

std::size_t largestdump(std::size_t namebytes)
{
    // each piece as dumpjson writes it; a list of k items is "[", the items
    // after "\n" and between ",\n", "\n", its closing indent and "]"
    const auto list = [](std::size_t k, std::size_t items, std::size_t close) { return items + 2 * k + 2 + close; };
    const auto length = [](std::string_view t) { return t.size(); };
    std::size_t n = length("{\n") + length("\n}\n");
    for (std::string_view name : {"filetype", "xsize", "ysize", "act", "num", "objmaps", "floormaps"})
        n += length("  \"") + name.size() + length("\": ") + 3 + length(",\n");  // up to 3 digits
    // a name as text: up to three bytes of UTF-8 a byte, in quotes; as hex,
    // two digits a byte in {"hex": "..."}
    const std::size_t name = std::max(3 * namebytes + 2, 2 * namebytes + length("{\"hex\": \"\"}"));
    const std::size_t names = ds1t::maxnames, maps = ds1t::maxmaps, side = ds1t::maxside, end = ds1t::maxend;
    n += length("  \"names\": ") + list(names, names * (4 + name), 2) + length(",\n");
    const std::size_t row = length("      \"") + 9 * side - 1 + length("\"");
    const std::size_t map = 4 + list(side, side * row, 4);
    n += length("  \"maps\": ") + list(maps, maps * map, 2) + length(",\n");
    const std::size_t lines = (end + endline - 1) / endline;
    n += length("  \"endpart\": ") + list(lines, lines * length("    \"\"") + 2 * end, 2);
    return n;
}

const std::size_t jsontextlimit = largestdump(260) + (std::size_t{1} << 20);
