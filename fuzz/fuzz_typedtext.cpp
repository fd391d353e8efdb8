// Feeds arbitrary bytes to the readers of the text typed for the document
// as a whole (typedtext.h), as the dialogs New, Properties, Resize and Maps
// and ds1tool's options give it. The first byte picks the reader:
//   0: the tile names; read, they are given to the document as a step that
//      is undone and redone to the names before and after it, and the text
//      that the dialog starts with reads back to the same names;
//   1: an order of maps, for the old and new counts of the next two bytes;
//      read, it reads back from its own text, and the maps step on a
//      document of that many maps gives each new map its old map's cells
//      (or zeros) and is undone and redone to the same bytes;
//   2: a whole number for the field of the next byte, as a dialog's field
//      and as ds1tool's argument read it (the same number, but only a field
//      takes spaces around it); read, it lies in the field's range and
//      reads back from its decimal text.
// Any refusal is a ds1error of code badvalue whose message names the field
// in UTF-8 without control characters. Anything else (another exception, a
// crash, a leak, a hang) is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edits/edithistory.h"
#include "edits/mapsstep.h"
#include "edits/namesstep.h"
#include "format/ds1error.h"
#include "format/fields.h"
#include "format/typedtext.h"
#include "wellformed.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

// A refusal as it must be: code, the field's name first, readable UTF-8.
void checkrefusal(const ds1error& e, field f)
{
    const std::string message = e.what();
    if (e.code() != ioerr::badvalue)
        finding("a refusal of another code", message);
    if (!message.starts_with(fieldname(f)))
        finding("a refusal that does not name its field", message);
    if (!wellformedutf8(message))
        finding("a refusal that is not UTF-8", message);
    for (char c : message)
        if (std::uint8_t(c) < 0x20 || c == 0x7F)
            finding("a refusal with a control character", message);
}

std::vector<std::string> usednames(const ds1t& ds1)
{
    return std::vector<std::string>(ds1.tiles.names.begin(), ds1.tiles.names.begin() + ds1.tiles.num);
}

void names(std::string_view text)
{
    std::vector<std::string> names;
    try {
        names = typednames(text);
    } catch (const ds1error& e) {
        checkrefusal(e, field::tilenames);
        return;
    }
    if (names.size() > std::size_t(ds1t::maxnames))
        finding("more names than the document holds", std::to_string(names.size()));
    for (const std::string& name : names)
        if (name.find_first_of(std::string("\0\n\r", 3)) != std::string::npos)
            finding("a name with a zero byte or a line end", name);

    auto ds1 = ds1t::create();
    ds1->tiles.num = 2;
    ds1->tiles.names[0] = "old";
    const std::vector<std::string> before = usednames(*ds1);
    edithistory history;
    history.record(namesstep(*ds1, names, {}));
    if (usednames(*ds1) != names)
        finding("the step gives other names");
    for (const char* newline : {"\n", "\r\n"})
        if (typednames(nametext(ds1->tiles, newline)) != names)
            finding("the names' text reads back to other names");
    history.undo(*ds1);
    if (usednames(*ds1) != before)
        finding("the names undone differ");
    history.redo(*ds1);
    if (usednames(*ds1) != names)
        finding("the names redone differ");
}

// A document of count maps of 3 x 2 cells, every cell telling its map and
// place.
std::unique_ptr<ds1t> mapsof(int count)
{
    auto ds1 = ds1t::create();
    ds1->reshape(0, count - 1, 3, 2, std::vector<int>(std::size_t(count), 0), 0, 0);
    for (int L = 1; L <= count; ++L)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                ds1->setcell(L, x, y, cellt{{std::uint8_t(L), std::uint8_t(x), std::uint8_t(y), 1}});
    return ds1;
}

// The header's counts and sizes and every cell.
std::vector<std::uint8_t> state(const ds1t& ds1)
{
    std::vector<std::uint8_t> s{ds1.xsize, ds1.ysize, ds1.objmaps, ds1.floormaps};
    s.insert(s.end(), ds1.mapbytes(), ds1.mapbytes() + ds1.mapbytecount());
    return s;
}

void order(std::string_view text, int oldcount, int newcount)
{
    std::vector<int> order;
    try {
        order = typedorder(text, oldcount, newcount);
    } catch (const ds1error& e) {
        checkrefusal(e, field::order);
        return;
    }
    if (order.size() != std::size_t(newcount))
        finding("an order of another length", ordertext(order));
    for (int k : order)
        if (k < 0 || k > oldcount)
            finding("an order entry out of range", ordertext(order));
    if (typedorder(ordertext(order), oldcount, newcount, typedin::argument) != order)
        finding("the order's text reads back to another order", ordertext(order));

    auto ds1 = mapsof(oldcount);
    const auto original = mapsof(oldcount);
    edithistory history;
    history.record(mapsstep(*ds1, 0, newcount - 1, order, {}));
    const std::vector<std::uint8_t> after = state(*ds1);
    if (ds1->maplayers() != newcount)
        finding("the maps step gives another count");
    for (int L = 1; L <= newcount; ++L) {
        const int from = order[std::size_t(L - 1)];
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const cellt want = from ? original->cell(from, x, y) : cellt{};
                if (std::memcmp(ds1->cell(L, x, y).props, want.props, 4) != 0)
                    finding("a new map does not hold its old map's cells", ordertext(order));
            }
    }
    history.undo(*ds1);
    if (state(*ds1) != state(*original))
        finding("the maps step undone differs", ordertext(order));
    history.redo(*ds1);
    if (state(*ds1) != after)
        finding("the maps step redone differs", ordertext(order));
}

// The number as a field and as an argument reads it: with spaces around it
// a field takes it and an argument doesn't; without, both or neither do,
// as the same number.
void value(std::string_view text, field f)
{
    auto read = [&](typedin where) -> std::optional<int> {
        try {
            return typedvalue(f, text, where);
        } catch (const ds1error& e) {
            checkrefusal(e, f);
            return std::nullopt;
        }
    };
    const std::optional<int> v = read(typedin::field), argument = read(typedin::argument);
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool spaced = !text.empty() && (blank(text.front()) || blank(text.back()));
    if (argument && argument != v)
        finding("an argument that a field reads as another number", std::string(text));
    if (v && !spaced && !argument)
        finding("an argument refused where a field takes it", std::string(text));
    if (spaced && argument)
        finding("an argument taken with spaces around it", std::string(text));
    if (!v)
        return;
    const fieldrange r = rangeof(f);
    if (*v < r.lo || *v > r.hi)
        finding("a value out of its range", std::to_string(*v));
    if (typedvalue(f, std::to_string(*v), typedin::argument) != *v)
        finding("a value that does not read back", std::to_string(*v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
    constexpr field numbers[] = {field::columns,  field::rows, field::objmaps, field::floormaps,
                                 field::filetype, field::act,  field::offsetx, field::offsety};
    switch (data[0] % 3) {
    // clang-format off
    case 0: names(text); break;
    case 1: order(text, 1 + data[1] % ds1t::maxmaps, 1 + data[2] % ds1t::maxmaps); break;
    default: value(text, numbers[data[1] % std::size(numbers)]); break;
        // clang-format on
    }
    return 0;
}
