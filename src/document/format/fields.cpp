/*
 * Holds one table of field names and ranges, from which both the checks and their messages are
 * drawn. The check functions throw on a bad value, while the error functions only build the
 * ds1error and leave the throwing to their caller. Checks of several values start with the
 * simplest test, so the message names the first thing wrong.
 */
#include "format/fields.h"

#include <algorithm>

#include "format/ds1.h"

namespace {

struct fieldinfo {
    const char* name;
    fieldrange range;  // for a field of numbers
};

// The largest counts alone: 2 x 9 + 1 and 19 + 1 maps.
constexpr int mostobjmaps = (ds1t::maxmaps - 1) / 2, mostfloormaps = ds1t::maxmaps - 1;

const fieldinfo& info(field f)
{
    // The entries stand in the order of the enum field, whose value is the index; a field added to
    // one must be added at the same place in the other. An offset ends at 255 either way: a shift
    // by 256 would move even the widest map wholly out.
    static const fieldinfo fields[] = {
        {"Columns", {1, ds1t::maxside}},
        {"Rows", {1, ds1t::maxside}},
        {"Object maps", {0, mostobjmaps}},
        {"Floor maps", {0, mostfloormaps}},
        {"File type", {0, 255}},
        {"Act", {0, 255}},
        {"Tile names", {0, ds1t::maxnames}},
        {"Offset X", {1 - ds1t::maxside, ds1t::maxside - 1}},
        {"Offset Y", {1 - ds1t::maxside, ds1t::maxside - 1}},
        {"Order", {0, ds1t::maxmaps}},
    };
    return fields[static_cast<int>(f)];
}

ds1error refuse(const std::string& message)
{
    return ds1error(ioerr::badvalue, message);
}

}  // namespace

const char* fieldname(field f)
{
    return info(f).name;
}

fieldrange rangeof(field f)
{
    return info(f).range;
}

ds1error valueerror(field f)
{
    const fieldrange r = rangeof(f);
    return refuse(std::string(fieldname(f)) + " must be a whole number from " + std::to_string(r.lo) + " to " +
                  std::to_string(r.hi));
}

// Hands the value back unchanged, so a check can stand inside an expression.
int checkvalue(field f, int value)
{
    const fieldrange r = rangeof(f);
    if (value < r.lo || value > r.hi)
        throw valueerror(f);
    return value;
}

ds1error mapcounterror(int objmaps, int floormaps)
{
    return refuse(std::string(fieldname(field::objmaps)) + " and " + fieldname(field::floormaps) + " make 2 x " +
                  std::to_string(objmaps) + " + " + std::to_string(floormaps) + " + 1 = " +
                  std::to_string(2 * objmaps + floormaps + 1) + " maps, more than " + std::to_string(ds1t::maxmaps));
}

int checkmapcounts(int objmaps, int floormaps)
{
    // Each count is checked alone first, so that an error names its own field and the sum below
    // stays small. 9 object maps and 19 floor maps both pass here, yet make 2 x 9 + 19 + 1 = 38
    // maps, which the test of the total refuses.
    checkvalue(field::objmaps, objmaps);
    checkvalue(field::floormaps, floormaps);
    const int maps = 2 * objmaps + floormaps + 1;
    if (maps > ds1t::maxmaps)
        throw mapcounterror(objmaps, floormaps);
    return maps;
}

ds1error ordererror(int oldcount, int newcount)
{
    return refuse(std::string(fieldname(field::order)) + " must list " + std::to_string(newcount) +
                  (newcount == 1 ? " number" : " numbers") + " from 0 to " + std::to_string(oldcount) +
                  ", separated by commas");
}

void checkorder(const std::vector<int>& order, int oldcount, int newcount)
{
    // Repeats are allowed, so one old map can fill several new ones. With oldcount 3 and newcount
    // 5, the order 1, 1, 0, 3, 2 passes, and 1, 2, 4, 0, 0 fails because of the 4.
    if (order.size() != std::size_t(newcount) ||
        std::any_of(order.begin(), order.end(), [&](int k) { return k < 0 || k > oldcount; }))
        throw ordererror(oldcount, newcount);
}

ds1error namecounterror(std::size_t count)
{
    return refuse(std::string(fieldname(field::tilenames)) + ": " + std::to_string(count) + " names, more than " +
                  std::to_string(ds1t::maxnames));
}

ds1error nameerror(std::size_t k, const std::string& problem)
{
    return refuse(std::string(fieldname(field::tilenames)) + ": name " + std::to_string(k) + ": " + problem);
}

void checkname(const std::string& name, std::size_t k)
{
    // The reader takes a name up to its zero byte, so a zero inside one would end it early and
    // shift everything after it in the file.
    if (name.find('\0') != std::string::npos)
        throw nameerror(k, "holds a zero byte");
}

void checklinename(const std::string& name, std::size_t k)
{
    checkname(name, k);
    if (name.find('\r') != std::string::npos)
        throw nameerror(k, "holds a carriage return, which a line of names can't hold");
}

void checkshownname(const std::string& name, std::size_t k)
{
    // The line feed is looked for first, so a name that holds both is reported for that one.
    for (const auto& [c, what] : {std::pair{'\n', "a line feed"}, std::pair{'\r', "a carriage return"}})
        if (name.find(c) != std::string::npos)
            throw nameerror(k, std::string("holds ") + what +
                                   ", which a line of names can't hold; the box left as it was shown keeps it");
}

void checknames(const std::vector<std::string>& names)
{
    // The count goes first: 21 names with a bad one among them give the error of the count.
    if (names.size() > std::size_t(ds1t::maxnames))
        throw namecounterror(names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        checkname(names[k], k + 1);
}
