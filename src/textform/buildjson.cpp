#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cellhex.h"
#include "ds1json.h"
#include "format/cp1252.h"
#include "format/ds1error.h"
#include "readable.h"

namespace {

using json = nlohmann::json;

[[noreturn]] void refuse(const std::string& place, const std::string& problem)
{
    throw ds1error(ioerr::refused, place + ": " + problem);
}

// Appends v as JSON text to t, stopping soon after t holds more than limit
// bytes; the nesting is followed no deeper than that, so any value, however
// deep, is shown in bounded time and stack.
void appendshown(std::string& t, const json& v, std::size_t limit)
{
    if (t.size() > limit)
        return;
    if (v.is_array() || v.is_object()) {
        t += v.is_array() ? '[' : '{';
        bool first = true;
        for (const auto& item : v.items()) {
            if (t.size() > limit)
                return;
            t += first ? "" : ", ";
            first = false;
            if (v.is_object())
                t += json(item.key()).dump() + ": ";
            appendshown(t, item.value(), limit);
        }
        t += v.is_array() ? ']' : '}';
    } else if (v.is_binary()) {
        // a row or line that the parser decoded: its text again
        t += '"';
        for (std::uint8_t b : v.get_binary()) {
            if (t.size() > limit)
                return;
            char hex[2];
            hexbyte(hex, b);
            t.append(hex, 2);
        }
        t += '"';
    } else {
        t += v.dump();
    }
}

// A value as the user wrote it, shortened for a message.
std::string shown(const json& v)
{
    constexpr std::size_t limit = 40;
    std::string t;
    appendshown(t, v, limit);
    return t.size() <= limit ? t : std::string(head(t, limit - 3)) + "...";
}

// Appends the bytes that the hex digits of text give to out; false when
// text is not pairs of hex digits.
bool hexbytes(const std::string& text, std::vector<std::uint8_t>& out)
{
    if (text.size() % 2)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        std::uint8_t b;
        if (!readhexbyte(&text[i], b))
            return false;
        out.push_back(b);
    }
    return true;
}

// A field's name as a place in a message: as it is when short and plain,
// else as JSON text, shortened.
std::string fieldname(const std::string& key)
{
    const bool plain =
        key.size() <= 40 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    return plain ? key : shown(json(key));
}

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
    try {
        return utf8tocp1252(text);
    } catch (const ds1error& e) {
        refuse(place, e.what());
    }
}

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
        std::size_t end = std::min(text.find(' ', i), text.size());
        cellt c;
        if (end - i != 8 || !readhexcell(&text[i], c))
            return i;
        out.insert(out.end(), c.props, c.props + 4);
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
            std::size_t end = std::min(text.find(' ', bad), text.size());
            refuse("map " + std::to_string(L) + " (" + std::to_string(decoded.size() / 4) + "," + std::to_string(y) +
                       ")",
                   "\"" + std::string(head(std::string_view(text).substr(bad, end - bad), 20)) +
                       "\" is not a cell of 8 hex digits");
        }
    } else if (!v.is_binary()) {
        refuse(place, shown(v) + " is not a string of cells");
    }
    const std::vector<std::uint8_t>& bytes =
        v.is_binary() ? static_cast<const std::vector<std::uint8_t>&>(v.get_binary()) : decoded;
    if (bytes.size() != 4 * std::size_t(columns))
        refuse(place, std::to_string(bytes.size() / 4) + " cells where the header says " + std::to_string(columns));
    std::copy(bytes.begin(), bytes.end(), out);
}

// "at line 3, column 7: ", the place of byte pos of text (from 0).
std::string place(std::string_view text, std::size_t pos)
{
    const std::string_view before = text.substr(0, pos);
    const std::size_t line = std::size_t(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t linestart = before.rfind('\n');
    const std::size_t column = linestart == std::string_view::npos ? pos + 1 : pos - linestart;
    return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// The text as the parser reads it, a character at a time, noting how far it
// has read; so a refusal while it reads can say where.
class trackedtext {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    trackedtext(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    trackedtext& operator++()
    {
        *reached_ = ++at_;
        return *this;
    }
    trackedtext operator++(int)
    {
        trackedtext before = *this;
        ++*this;
        return before;
    }
    bool operator==(const trackedtext& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** reached_;
};

// A map document's lists and objects nest three deep (the document, its
// maps, a map, whose rows are strings); the largest holds some 5,200 values
// besides the lines of its end part.
constexpr int deepest = 3;
constexpr std::size_t mostvalues = std::size_t{1} << 16;

// The end part's lines, as the parser takes them out of the document.
struct endlines {
    std::vector<std::uint8_t> bytes;  // the lines' bytes, one after another
    std::string bad;                  // the refusal of the first that is not hex bytes
};

// The document's JSON as the parser builds it, with the long strings (rows
// of cells) turned into their bytes as they are read, where they decode,
// and the end part's lines taken out into end (which starts empty). What no
// map document holds is refused where it shows, before it takes memory: a
// list or object nested deeper, more values than any holds.
json parsebulk(std::string_view text, endlines& end)
{
    const char* reached = text.data();
    // refused at the last character read (at a list's or object's start,
    // its bracket)
    auto refusehere = [&](const std::string& problem) {
        const std::size_t pos = std::size_t(reached - text.data()) - 1;
        throw ds1error(ioerr::refused, "not a map document: " + place(text, pos) + problem);
    };
    std::string field;
    bool endlist = false;  // in the end part's list: its items are lines
    std::size_t values = 0, lines = 0;
    auto decode = [&](int depth, json::parse_event_t event, json& v) {
        using parsed = json::parse_event_t;
        const bool start = event == parsed::object_start || event == parsed::array_start;
        if (start && depth >= deepest)
            refusehere("nested deeper than a map document's lists and objects");
        if (event == parsed::key && depth == 1) {
            // the fields that are read as they come (any other is refused
            // later, by its name as the document holds it)
            const std::string& key = v.get_ref<const std::string&>();
            field = key == "maps" || key == "endpart" ? key : "";
            endlist = false;
        }
        const bool line = endlist && depth == 2;
        if (line && (event == parsed::value || event == parsed::object_end || event == parsed::array_end)) {
            // a line, as bytes, or refused after the rest of the document
            // is checked; it is not kept
            ++lines;
            const std::size_t had = end.bytes.size();
            if (!v.is_string() || !hexbytes(v.get_ref<const std::string&>(), end.bytes)) {
                end.bytes.resize(had);
                if (end.bad.empty())
                    end.bad = "endpart, line " + std::to_string(lines) + ": " + shown(v) + " is not hex bytes";
            }
            return false;
        }
        if ((start || event == parsed::key || event == parsed::value) && ++values > mostvalues)
            refusehere("more values than a map document holds");
        if (event == parsed::array_start && depth == 1 && field == "endpart") {
            // a later "endpart" stands for any before it
            endlist = true;
            end.bytes.clear();
            end.bad.clear();
            lines = 0;
        }
        if (event == parsed::array_end && depth == 1)
            endlist = false;
        if (event == parsed::value && field == "maps" && depth == 3 && v.is_string()) {
            // a row
            std::vector<std::uint8_t> bytes;
            const std::string& t = v.get_ref<const std::string&>();
            bytes.reserve(t.size() / 2 + 4);
            if (cellbytes(t, bytes) == std::string::npos)
                v = json::binary(std::move(bytes));
        }
        return true;
    };
    return json::parse(trackedtext(text.data(), &reached), trackedtext(text.data() + text.size(), &reached), decode);
}

const char* const fields[] = {"filetype", "xsize",   "ysize",     "act",  "num",
                              "names",    "objmaps", "floormaps", "maps", "endpart"};

}  // namespace

std::unique_ptr<ds1t> buildjson(std::string_view text)
{
    if (text.size() > jsontextlimit)
        throw ds1error(ioerr::refused, "not a map document: more than " + std::to_string(jsontextlimit) + " bytes");
    json doc;
    endlines end;
    try {
        doc = parsebulk(text, end);
    } catch (const json::out_of_range& e) {
        // a number beyond a double ("1e999"): the message quotes it, and its
        // first place in the text is where it stands
        std::string what = e.what();
        what.erase(0, what.find("] ") + 2);
        const auto open = what.find('\''), close = what.rfind('\'');
        std::string at;
        if (open < close) {
            const std::string number = what.substr(open + 1, close - open - 1);
            const std::size_t pos = text.find(number);
            if (pos != std::string_view::npos)
                at = place(text, pos);
        }
        throw ds1error(ioerr::refused, "not JSON: " + at + readable(what));
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 1: ..."
        std::string what = e.what();
        if (auto at = what.find(" at "); at != std::string::npos)
            what.erase(0, at + 1);
        // the parser quotes the token it was reading, which may be a long
        // string: its end, where the problem is, does
        const std::string mark = "last read: '";
        if (auto from = what.find(mark); from != std::string::npos) {
            from += mark.size();
            const std::size_t to = what.back() == '\'' ? what.size() - 1 : what.rfind("'; expected");
            if (to != std::string::npos && to > from && to - from > 40) {
                std::size_t keep = to - 37;
                while (keep < to && (std::uint8_t(what[keep]) & 0xC0) == 0x80)
                    ++keep;
                what.replace(from, keep - from, "...");
            }
        }
        // and it need not be UTF-8
        throw ds1error(ioerr::refused, "not JSON: " + readable(what));
    }
    if (!doc.is_object())
        throw ds1error(ioerr::refused, "not a map document: " + shown(doc) + " is not an object");
    for (const auto& item : doc.items())
        if (std::find(std::begin(fields), std::end(fields), item.key()) == std::end(fields))
            refuse(fieldname(item.key()), "unknown field");

    auto ds1 = ds1t::create();
    ds1->filetype = headerbyte(doc, "filetype");
    ds1->xsize = headerbyte(doc, "xsize");
    ds1->ysize = headerbyte(doc, "ysize");
    ds1->act = headerbyte(doc, "act");
    ds1->tiles.num = headerbyte(doc, "num");
    ds1->objmaps = headerbyte(doc, "objmaps");
    ds1->floormaps = headerbyte(doc, "floormaps");
    if (ds1->tiles.num > ds1t::maxnames)
        refuse("num", std::to_string(ds1->tiles.num) + " tile names (at most " + std::to_string(ds1t::maxnames) + ")");
    if (ds1->maplayers() > ds1t::maxmaps)
        refuse("objmaps, floormaps",
               std::to_string(ds1->maplayers()) + " maps (at most " + std::to_string(ds1t::maxmaps) + ")");

    const json& names = list("names", member(doc, "names"));
    if (names.size() != ds1->tiles.num)
        refuse("names",
               std::to_string(names.size()) + " names where the header says " + std::to_string(ds1->tiles.num));
    for (std::size_t k = 0; k < names.size(); ++k)
        ds1->tiles.names[k] = name(names[k], "name " + std::to_string(k + 1));

    const json& maps = list("maps", member(doc, "maps"));
    if (int(maps.size()) != ds1->maplayers())
        refuse("maps", std::to_string(maps.size()) + " maps where the header says " + std::to_string(ds1->maplayers()));
    ds1->sizemapsforoverwrite();
    const int rows = ds1->rows(), columns = ds1->columns();
    std::uint8_t* cells = ds1->mapbytes();
    for (int L = 1; L <= ds1->maplayers(); ++L) {
        const std::string place = "map " + std::to_string(L);
        const json& map = list(place, maps[std::size_t(L - 1)]);
        if (int(map.size()) != rows)
            refuse(place, std::to_string(map.size()) + " rows where the header says " + std::to_string(rows));
        for (int y = 0; y < rows; ++y, cells += 4 * std::size_t(columns))
            row(map[std::size_t(y)], L, y, columns, cells);
    }

    // a list, whose lines the parser took out as they were read
    list("endpart", member(doc, "endpart"));
    const std::size_t length = end.bytes.size();
    if (length > std::size_t(ds1t::maxend))
        refuse("endpart", std::to_string(length) + " bytes (at most " + std::to_string(ds1t::maxend) + ")");
    if (!end.bad.empty())
        throw ds1error(ioerr::refused, end.bad);
    ds1->endpart = std::move(end.bytes);
    if (ds1->endpart.empty())
        refuse("endpart", "empty (a map file holds at least one byte after its maps)");
    return ds1;
}
