/*
 * Builds a map document from its JSON text, or throws a ds1error that says where the text is
 * wrong. The work has two stages: parsing, which already swaps the hex strings of cells and of the
 * end part for their bytes, and a walk over the parsed value that checks it and fills the
 * document. The header's numbers are read first, because the names, the maps and their rows are
 * then checked against them. A refusal is thrown, so a half-filled document never reaches the
 * caller.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "cp1252.h"
#include "ds1error.h"
#include "ds1json.h"

namespace {

using json = nlohmann::json;

// Never returns, so code after a failed check may rely on what was checked.
[[noreturn]] void refuse(const std::string& place, const std::string& problem)
{
    throw ds1error(ioerr::refused, place + ": " + problem);
}

// A value as the user wrote it, shortened for a message.
std::string shown(const json& v)
{
    std::string t = v.dump();
    return t.size() > 40 ? t.substr(0, 37) + "..." : t;
}

// The value of hex digit c, or -1.
int hexvalue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends the bytes that the hex digits of text give to out; false when
// text is not pairs of hex digits.
bool hexbytes(const std::string& text, std::vector<std::uint8_t>& out)
{
    // An odd length must be refused first, as the loop reads text[i + 1]. Empty text passes and
    // gives no bytes.
    if (text.size() % 2)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexvalue(text[i]), lo = hexvalue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(std::uint8_t(hi * 16 + lo));
    }
    return true;
}

// The result refers into doc and lives only as long as doc does.
const json& member(const json& doc, const char* name)
{
    auto it = doc.find(name);
    if (it == doc.end())
        refuse(name, "missing");
    return *it;
}

std::uint8_t headerbyte(const json& doc, const char* name)
{
    const json& v = member(doc, name);
    // A fraction such as 1.5 is no integer and fails the first test. An integer too large for
    // int64 turns negative in the conversion, so it is refused as well.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 255)
        refuse(name, shown(v) + " is not a whole number from 0 to 255");
    return std::uint8_t(v.get<int>());
}

const json& list(const std::string& place, const json& v)
{
    if (!v.is_array())
        refuse(place, shown(v) + " is not a list");
    return v;
}

// The Windows-1252 byte of each character of UTF-8 text.
std::string tocp1252(const std::string& text, const std::string& place)
{
    // Built once, on the first call: entry b is the character that byte b stands for, and the
    // search below runs it backwards.
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = cp1252(std::uint8_t(b));
        return t;
    }();
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        // the parser has checked that text is well-formed UTF-8
        auto c = std::uint8_t(text[i]);
        // The lead byte tells how many bytes follow. For C3 9F more is 1 and cp starts as 3; the
        // next byte gives 3 * 64 + 1F hex = DF hex, which is also its Windows-1252 byte.
        int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = more == 0 ? c : more == 1 ? c & 0x1F : more == 2 ? c & 0x0F : c & 0x07;
        for (int k = 1; k <= more; ++k)
            cp = (cp << 6) | (std::uint8_t(text[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(more) + 1;
        int b = 0;
        while (b < 256 && table[std::size_t(b)] != cp)
            ++b;
        if (b == 256) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
            refuse(place, std::string("character ") + code + " is not in Windows-1252");
        }
        bytes += char(b);
    }
    return bytes;
}

// A tile name comes in two forms: text, converted to Windows-1252, or an object with the single
// member hex, which gives the bytes as they are, so {"hex": "41c3"} is the bytes 41 and C3. The
// zero byte check applies to both.
std::string name(const json& v, const std::string& place)
{
    std::string bytes;
    if (v.is_string()) {
        bytes = tocp1252(v.get_ref<const std::string&>(), place);
    } else if (v.is_object() && v.size() == 1 && v.contains("hex") && v["hex"].is_string()) {
        std::vector<std::uint8_t> raw;
        if (!hexbytes(v["hex"].get_ref<const std::string&>(), raw))
            refuse(place, shown(v["hex"]) + " is not hex bytes");
        bytes.assign(raw.begin(), raw.end());
    } else {
        refuse(place, shown(v) + " is neither text nor {\"hex\": \"...\"}");
    }
    if (bytes.find('\0') != std::string::npos)
        refuse(place, "holds a zero byte");
    return bytes;
}

// Appends the cells of a row's text to out, four bytes a cell; the offset
// of the first cell that is not 8 hex digits, or npos.
std::size_t cellbytes(const std::string& text, std::vector<std::uint8_t>& out)
{
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // The last cell has no space after it; find then gives npos, and min takes the text's end.
        std::size_t end = std::min(text.find(' ', i), text.size());
        if (end - i != 8)
            return i;
        for (std::size_t k = 0; k < 8; k += 2) {
            int hi = hexvalue(text[i + k]), lo = hexvalue(text[i + k + 1]);
            if (hi < 0 || lo < 0)
                return i;
            // When a later digit of the same cell is bad, up to three of its bytes are already in
            // out. Dividing the size by 4 still counts just the whole cells before it.
            out.push_back(std::uint8_t(hi * 16 + lo));
        }
        i = end;
    }
    return std::string::npos;
}

// Row y of map L, which has columns cells, into out. The parser has turned
// the rows that decode into their bytes; a row still in text fails.
void row(const json& v, int L, int y, int columns, std::uint8_t* out)
{
    const std::string place = "map " + std::to_string(L) + ", row " + std::to_string(y);
    std::vector<std::uint8_t> decoded;
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        std::size_t bad = cellbytes(text, decoded);
        if (bad != std::string::npos) {
            // For the row "98000000 0a0b0c", bad is 9 and decoded holds 4 bytes, so the message
            // names column 1 and quotes 0a0b0c. The quote stops after 20 bytes.
            std::size_t end = std::min(text.find(' ', bad), text.size());
            refuse("map " + std::to_string(L) + " (" + std::to_string(decoded.size() / 4) + "," +
                       std::to_string(y) + ")",
                   "\"" + text.substr(bad, std::min<std::size_t>(end - bad, 20)) +
                       "\" is not a cell of 8 hex digits");
        }
    } else if (!v.is_binary()) {
        refuse(place, shown(v) + " is not a string of cells");
    }
    // The cast makes both branches the same vector type, so this binds to the bytes in place
    // instead of copying a whole row.
    const std::vector<std::uint8_t>& bytes = v.is_binary() ? static_cast<const std::vector<std::uint8_t>&>(v.get_binary()) : decoded;
    // This must precede the copy, which writes as many bytes as there are and has no bound of its
    // own.
    if (bytes.size() != 4 * std::size_t(columns))
        refuse(place, std::to_string(bytes.size() / 4) + " cells where the header says " + std::to_string(columns));
    std::copy(bytes.begin(), bytes.end(), out);
}

// The document's JSON, with the long strings (rows of cells and lines of the
// end part) turned into their bytes as they are read, where they decode.
json parsebulk(std::string_view text)
{
    std::string field;
    auto decode = [&](int depth, json::parse_event_t event, json& v) {
        // Only keys of the outermost object count, so field stays "maps" or "endpart" while the
        // strings nested in that list are read.
        if (event == json::parse_event_t::key && depth == 1)
            field = v.get<std::string>();
        if (event != json::parse_event_t::value || !v.is_string())
            return true;
        std::vector<std::uint8_t> bytes;
        const std::string& text = v.get_ref<const std::string&>();
        bytes.reserve(text.size() / 2 + 4);
        // Depth counts the open containers: a row lies in the document, the list of maps and its
        // map, hence 3; a line of the end part lies in two. A string that does not decode stays
        // text, so that the later checks can quote it.
        if (field == "maps" && depth == 3 && cellbytes(text, bytes) == std::string::npos)
            v = json::binary(std::move(bytes));
        else if (field == "endpart" && depth == 2 && hexbytes(text, bytes))
            v = json::binary(std::move(bytes));
        return true;
    };
    return json::parse(text.begin(), text.end(), decode);
}

// A new field must be added here as well as read below, or documents that have it are refused.
// Each of these is also required, through member.
const char* const fields[] = {"filetype", "xsize", "ysize", "act", "num", "names",
                              "objmaps", "floormaps", "maps", "endpart"};

}  // namespace

std::unique_ptr<ds1t> buildjson(std::string_view text)
{
    json doc;
    try {
        doc = parsebulk(text);
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 1: ..."
        std::string what = e.what();
        auto at = what.find(" at ");
        throw ds1error(ioerr::refused, "not JSON: " + (at == std::string::npos ? what : what.substr(at + 1)));
    }
    if (!doc.is_object())
        throw ds1error(ioerr::refused, "not a map document: " + shown(doc) + " is not an object");
    for (const auto& item : doc.items())
        if (std::find(std::begin(fields), std::end(fields), item.key()) == std::end(fields))
            refuse(item.key(), "unknown field");

    auto ds1 = ds1t::create();
    ds1->filetype = headerbyte(doc, "filetype");
    ds1->xsize = headerbyte(doc, "xsize");
    ds1->ysize = headerbyte(doc, "ysize");
    ds1->act = headerbyte(doc, "act");
    ds1->tiles.num = headerbyte(doc, "num");
    ds1->objmaps = headerbyte(doc, "objmaps");
    ds1->floormaps = headerbyte(doc, "floormaps");
    // Together with the count check on the list, this keeps the writes to tiles.names within its
    // maxnames entries.
    if (ds1->tiles.num > ds1t::maxnames)
        refuse("num", std::to_string(ds1->tiles.num) + " tile names (at most " +
                          std::to_string(ds1t::maxnames) + ")");
    if (ds1->maplayers() > ds1t::maxmaps)
        refuse("objmaps, floormaps", std::to_string(ds1->maplayers()) + " maps (at most " +
                                         std::to_string(ds1t::maxmaps) + ")");

    const json& names = list("names", member(doc, "names"));
    if (names.size() != ds1->tiles.num)
        refuse("names", std::to_string(names.size()) + " names where the header says " +
                            std::to_string(ds1->tiles.num));
    for (std::size_t k = 0; k < names.size(); ++k)
        ds1->tiles.names[k] = name(names[k], "name " + std::to_string(k + 1));

    const json& maps = list("maps", member(doc, "maps"));
    if (int(maps.size()) != ds1->maplayers())
        refuse("maps", std::to_string(maps.size()) + " maps where the header says " +
                           std::to_string(ds1->maplayers()));
    // The storage is sized from the header, so the sizes and map counts must be set and checked by
    // now.
    ds1->sizemapsforoverwrite();
    const int rows = ds1->rows(), columns = ds1->columns();
    std::uint8_t* cells = ds1->mapbytes();
    for (int L = 1; L <= ds1->maplayers(); ++L) {
        const std::string place = "map " + std::to_string(L);
        const json& map = list(place, maps[std::size_t(L - 1)]);
        if (int(map.size()) != rows)
            refuse(place, std::to_string(map.size()) + " rows where the header says " + std::to_string(rows));
        // cells is not reset between maps: each row moves it on by 4 bytes a column, 12 for 3
        // columns, so the maps follow one another without gaps.
        for (int y = 0; y < rows; ++y, cells += 4 * std::size_t(columns))
            row(map[std::size_t(y)], L, y, columns, cells);
    }

    const json& end = list("endpart", member(doc, "endpart"));
    std::size_t length = 0;
    // A line that is still text counts as 0 here and is refused in the loop below, where its
    // number is known.
    for (const json& line : end)
        length += line.is_binary() ? line.get_binary().size() : 0;
    if (length > std::size_t(ds1t::maxend))
        refuse("endpart", std::to_string(length) + " bytes (at most " + std::to_string(ds1t::maxend) + ")");
    ds1->endpart.reserve(length);
    for (std::size_t k = 0; k < end.size(); ++k) {
        if (!end[k].is_binary())
            refuse("endpart, line " + std::to_string(k + 1), shown(end[k]) + " is not hex bytes");
        ds1->endpart.insert(ds1->endpart.end(), end[k].get_binary().begin(), end[k].get_binary().end());
    }
    // Reached by an empty list and also by lines that are all empty strings, as "" decodes to no
    // bytes.
    if (ds1->endpart.empty())
        refuse("endpart", "empty (a map file holds at least one byte after its maps)");
    return ds1;
}
