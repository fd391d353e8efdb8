/*
 * Turns text into cell patterns and replacements and back. Reading has two entries, one text split
 * at commas or a vector with a field per item, and both hand numbered fields to the same field
 * parsers, so the two forms follow the same rules. Refusals are thrown from inside those parsers,
 * so a half-filled result never reaches the caller. Writing goes the other way: fields are made
 * first, then joined with commas.
 */
#include "patterntext.h"

#include <algorithm>
#include <optional>

#include "format/ds1error.h"
#include "format/wholenumber.h"
#include "readable.h"

namespace {

[[noreturn]] void refuse(std::string_view label, int field, const std::string& problem)
{
    throw ds1error(ioerr::badvalue, std::string(label) + " " + std::to_string(field) + ": " + problem);
}

std::string_view trimmed(std::string_view t)
{
    const std::size_t first = t.find_first_not_of(" \t");
    // Blank text has to leave here, since substr from npos would throw std::out_of_range instead
    // of giving the caller its "empty" refusal.
    if (first == std::string_view::npos)
        return {};
    return t.substr(first, t.find_last_not_of(" \t") - first + 1);
}

std::string quoted(std::string_view t)
{
    return "'" + shortened(t, 20) + "'";
}

// The whole of t as a number from 0 to 255, as every number is read.
std::optional<std::uint8_t> number(std::string_view t)
{
    int value = 0;
    if (readwhole(t, 0, 255, value) != wholeread::number)
        return std::nullopt;
    return std::uint8_t(value);
}

byterange rangefield(std::string_view text, std::string_view label, int field)
{
    const std::string_view t = trimmed(text);
    if (t.empty())
        refuse(label, field, "empty");
    if (t == "*")
        return {};
    // A single number becomes a range with equal ends, "7" giving 7 to 7, which fieldtext writes
    // as "7" again.
    if (const auto n = number(t))
        return {*n, *n};
    // The split is at the first dash, so "1-2-3" gives "1" and "2-3"; the second is no number, and
    // the field falls through to the general refusal. "5-3" has two good ends and gets the more
    // exact one.
    const std::size_t dash = t.find('-');
    if (dash != std::string_view::npos) {
        const auto lo = number(trimmed(t.substr(0, dash))), hi = number(trimmed(t.substr(dash + 1)));
        if (lo && hi && *lo > *hi)
            refuse(label, field, quoted(t) + " runs from high to low");
        if (lo && hi)
            return {*lo, *hi};
    }
    refuse(label, field, quoted(t) + " is not *, a number from 0 to 255 or a range A-B");
}

// A value, or nothing for a byte kept.
std::optional<std::uint8_t> replacementfield(std::string_view text, std::string_view label, int field)
{
    const std::string_view t = trimmed(text);
    if (t.empty())
        refuse(label, field, "empty");
    // Nothing here means a kept byte, while nothing from number() means unreadable text, so the
    // star is settled before number() is asked.
    if (t == "*")
        return std::nullopt;
    if (const auto n = number(t))
        return n;
    refuse(label, field, quoted(t) + " is not * or a number from 0 to 255");
}

// Gives take(k, field) each of the four comma-separated fields of text in
// turn, k from 1.
template <class take_t>
void splitfields(std::string_view text, std::string_view label, take_t take)
{
    std::size_t at = 0;
    for (int k = 1; k <= 4; ++k) {
        // A field that ends the text leaves at one past its size. "1,2,3" (size 5) ends with at =
        // 6, so field 4 is missing; "1,2,3," (size 6) also ends with 6, so field 4 is there but
        // empty.
        if (at > text.size())
            refuse(label, k, "missing");
        const std::size_t comma = std::min(text.find(',', at), text.size());
        take(k, text.substr(at, comma - at));
        at = comma + 1;
    }
    // Still within the text means a comma followed field 4, even with nothing after it. Checking
    // last lets an error in fields 1 to 4 be reported first.
    if (at <= text.size())
        refuse(label, 5, "more than 4 fields");
}

template <class take_t>
void eachfield(const std::vector<std::string>& fields, std::string_view label, take_t take)
{
    for (int k = 1; k <= 4; ++k) {
        if (std::size_t(k) > fields.size())
            refuse(label, k, "missing");
        take(k, fields[std::size_t(k - 1)]);
    }
    if (fields.size() > 4)
        refuse(label, 5, "more than 4 fields");
}

void setreplacement(cellreplacement& r, int k, std::optional<std::uint8_t> value)
{
    // "*" and "0" both store the value 0; only keep tells them apart.
    r.keep[std::size_t(k - 1)] = !value;
    r.value.props[k - 1] = value.value_or(0);
}

}  // namespace

cellpattern readpattern(std::string_view text, std::string_view label)
{
    cellpattern p;
    splitfields(text, label, [&](int k, std::string_view f) { p.props[std::size_t(k - 1)] = rangefield(f, label, k); });
    return p;
}

cellpattern readpattern(const std::vector<std::string>& fields, std::string_view label)
{
    cellpattern p;
    eachfield(fields, label, [&](int k, std::string_view f) { p.props[std::size_t(k - 1)] = rangefield(f, label, k); });
    return p;
}

cellreplacement readreplacement(std::string_view text, std::string_view label)
{
    cellreplacement r;
    splitfields(text, label, [&](int k, std::string_view f) { setreplacement(r, k, replacementfield(f, label, k)); });
    return r;
}

cellreplacement readreplacement(const std::vector<std::string>& fields, std::string_view label)
{
    cellreplacement r;
    eachfield(fields, label, [&](int k, std::string_view f) { setreplacement(r, k, replacementfield(f, label, k)); });
    return r;
}

std::string fieldtext(const byterange& range)
{
    // Comes before the other forms so that an any-byte range is written as a star, not as its two
    // ends.
    if (range.any())
        return "*";
    if (range.lo == range.hi)
        return std::to_string(range.lo);
    return std::to_string(range.lo) + "-" + std::to_string(range.hi);
}

std::vector<std::string> patternfields(const cellpattern& pattern)
{
    std::vector<std::string> fields;
    fields.reserve(pattern.props.size());
    for (const byterange& r : pattern.props)
        fields.push_back(fieldtext(r));
    return fields;
}

std::vector<std::string> replacementfields(const cellreplacement& replacement)
{
    std::vector<std::string> fields;
    fields.reserve(4);
    for (int k = 0; k < 4; ++k)
        fields.push_back(replacement.keep[std::size_t(k)] ? "*" : std::to_string(replacement.value.props[k]));
    return fields;
}

namespace {

std::string joined(const std::vector<std::string>& fields)
{
    std::string text;
    // Empty text marks the first field, which works because no field is empty: each is a star or
    // has digits.
    for (const std::string& f : fields)
        text += (text.empty() ? "" : ",") + f;
    return text;
}

}  // namespace

std::string patterntext(const cellpattern& pattern)
{
    return joined(patternfields(pattern));
}

std::string replacementtext(const cellreplacement& replacement)
{
    return joined(replacementfields(replacement));
}
