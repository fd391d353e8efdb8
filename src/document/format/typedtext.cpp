/*
 * Turns typed text into numbers, map orders and names, and orders and names back into text.
 * Numbers go through numbertext, which trims only what came from a dialog's field, and then
 * through readwhole with the limits of their field or order. Names are cut into lines and
 * converted one at a time by typedname. A reader returns its whole result or throws, so a caller
 * never gets part of one.
 */
#include "format/typedtext.h"

#include <algorithm>

#include "edits/mapsstep.h"
#include "format/cp1252.h"
#include "format/wholenumber.h"

namespace {

// The text of a number as the number reader takes it: in a field, without
// the spaces and tabs around it.
std::string_view numbertext(std::string_view t, typedin where)
{
    if (where == typedin::argument)
        return t;
    const std::size_t first = t.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // A character other than a blank exists here, so the last one is found too: " -3 " gives first
    // 1, last 2 and length 2.
    return t.substr(first, t.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int typedvalue(field f, std::string_view text, typedin where)
{
    const fieldrange r = rangeof(f);
    int value = 0;
    if (readwhole(numbertext(text, where), r.lo, r.hi, value) != wholeread::number)
        throw valueerror(f);
    return value;
}

std::vector<int> typedorder(std::string_view text, int oldcount, int newcount, typedin where)
{
    if (numbertext(text, where).empty())
        return keeporder(oldcount, newcount);
    std::vector<int> order;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        int k = 0;
        // The count is tested first, so a surplus number is refused before order can grow past
        // newcount. At the last number comma is npos and substr stops at the text's end. Too few
        // numbers pass this loop and are left to checkorder.
        if (order.size() == std::size_t(newcount) ||
            readwhole(numbertext(text.substr(from, comma - from), where), 0, oldcount, k) != wholeread::number)
            throw ordererror(oldcount, newcount);
        order.push_back(k);
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    checkorder(order, oldcount, newcount);
    return order;
}

std::string ordertext(const std::vector<int>& order)
{
    std::string text;
    for (int k : order)
        text.append(text.empty() ? "" : ",").append(std::to_string(k));
    return text;
}

std::vector<std::string> typednames(std::string_view text)
{
    // a name before each line end, and one after the last
    std::size_t count = std::size_t(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && !text.ends_with('\n'))
        ++count;
    // Counting comes before converting, so too many names are reported as such even when one of
    // them is also bad.
    if (count > std::size_t(ds1t::maxnames))
        throw namecounterror(count);
    std::vector<std::string> names;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        // Only a carriage return right before a line feed is dropped; one at the end of an
        // unfinished last line stays for checklinename.
        if (end < text.size() && line.ends_with('\r'))
            line.remove_suffix(1);
        const std::size_t k = names.size() + 1;
        names.push_back(typedname(line, k));
        checklinename(names.back(), k);
        from = end + 1;
    }
    return names;
}

std::string typedname(std::string_view text, std::size_t k)
{
    std::string bytes;
    try {
        bytes = utf8tocp1252(text);
    } catch (const ds1error& e) {
        // The conversion knows only the text, so its message is thrown again with the name's
        // number.
        throw nameerror(k, e.what());
    }
    checkname(bytes, k);
    return bytes;
}

std::string nametext(const tilest& tiles, std::string_view newline)
{
    std::string text;
    for (int k = 0; k < tiles.num && k < ds1t::maxnames; ++k)
        text += cp1252toutf8(tiles.names[std::size_t(k)]) + std::string(newline);
    return text;
}
