/*
 * Reads what was typed for numbers, map orders and tile names, and makes the starting text for
 * orders and names. Numbers go through trimmed and wholenumber, which settle the syntax and a
 * rough size; checkvalue and checkorder then judge the meaning. Names are split into lines, and
 * each line is converted and checked by typedname.
 */
#include "typedtext.h"

#include <algorithm>

#include "cp1252.h"
#include "mapsstep.h"

namespace {

std::string_view trimmed(std::string_view t)
{
    const std::size_t first = t.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // A character other than a blank exists here, so the second search can't fail.
    return t.substr(first, t.find_last_not_of(" \t") - first + 1);
}

// A whole number in decimal digits with a sign or not, no larger in size
// than limit; false for anything else.
bool wholenumber(std::string_view t, int limit, int& value)
{
    const bool negative = !t.empty() && t.front() == '-';
    if (!t.empty() && (t.front() == '-' || t.front() == '+'))
        t.remove_prefix(1);
    if (t.empty())
        return false;
    long long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Testing after each digit keeps v far from overflow however long the text is, while
        // leading zeros still pass. The sign is applied afterwards, so limit bounds the size on
        // both sides.
        if (v > limit)
            return false;
    }
    value = int(negative ? -v : v);
    return true;
}

}  // namespace

int typedvalue(field f, std::string_view text)
{
    const fieldrange r = rangeof(f);
    int value = 0;
    // One limit has to cover both ends of the range, so it is the larger size. With a range of -10
    // to 5 the limit is 10: "8" passes here and is left to checkvalue.
    if (!wholenumber(trimmed(text), std::max(-r.lo, r.hi), value))
        throw valueerror(f);
    return checkvalue(f, value);
}

std::vector<int> typedorder(std::string_view text, int oldcount, int newcount)
{
    if (trimmed(text).empty())
        return keeporder(oldcount, newcount);
    std::vector<int> order;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        int k = 0;
        // The size is tested before a number is added, so order never grows past newcount; too few
        // numbers are left to checkorder. An empty piece, as in "1,,2" or after a closing comma,
        // is no whole number and is refused. At the last piece comma is npos, and substr cuts the
        // huge length to what remains.
        if (order.size() == std::size_t(newcount) ||
            !wholenumber(trimmed(text.substr(from, comma - from)), oldcount, k) || k < 0)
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
    // The lines are counted first, so a text with too many is refused before a name is converted.
    if (count > std::size_t(ds1t::maxnames))
        throw namecounterror(count);
    std::vector<std::string> names;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        // A CR is dropped only in front of an LF; one that ends the whole text stays part of the
        // name.
        if (end < text.size() && line.ends_with('\r'))
            line.remove_suffix(1);
        names.push_back(typedname(line, names.size() + 1));
        // Without a further LF, end is the text's size, so from passes it and the loop stops.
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
        // The conversion knows nothing of the name's number, so its message is wrapped with k
        // here; checkname gets k itself.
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
