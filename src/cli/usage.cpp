/*
 * Turns the texts of arguments into numbers, places, areas and cells, with a usageerror for what
 * does not fit. Places and areas take two steps: splitplace and splitarea only cut the text, which
 * needs no map, and cellarea later checks the pieces against a loaded map's size.
 */
#include "usage.h"

#include <vector>

const char* const usagetext =
    "usage: ds1tool info FILE\n"
    "       ds1tool copy FILE OUT\n"
    "       ds1tool cell FILE MAP X Y\n"
    "       ds1tool drag FILE OUT --map N --from X,Y --to X,Y [--move]\n"
    "       ds1tool set FILE OUT --map N --at X,Y[:X2,Y2] --props A,B,C,D\n"
    "       ds1tool area FILE --map N --at X,Y[:X2,Y2]\n"
    "       ds1tool paste FILE OUT --map N --at X,Y [BLOCK]\n"
    "       ds1tool show FILE [--map N]\n"
    "       ds1tool export-raw FILE OUT\n"
    "       ds1tool export-filtered FILE OUT\n"
    "       ds1tool dump FILE [OUT]\n"
    "       ds1tool build JSON OUT\n"
    "       ds1tool diff A B [--png OUT]\n"
    "       ds1tool render FILE OUT [--map N|all] [--cell PIXELS]\n"
    "       ds1tool --help\n"
    "       ds1tool --version\n";

int number(const std::string& text, int lo, int hi, const std::string& what)
{
    long value = 0;
    bool ok = !text.empty() && text.size() <= 9;
    for (char c : text) {
        // A sign or a space is no digit either, so "-1" is refused as not a number rather than as
        // outside the range.
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (!ok)
        throw usageerror(what + " '" + text + "' is not a number");
    if (value < lo || value > hi)
        throw usageerror(what + " " + std::to_string(value) + " is outside " +
                         std::to_string(lo) + " to " + std::to_string(hi));
    return int(value);
}

int mapnumber(const ds1t& ds1, const std::string& text)
{
    return number(text, 1, ds1.maplayers(), "map");
}

int column(const ds1t& ds1, const std::string& text)
{
    // Columns and rows count from 0 and the size itself is still accepted, while map numbers start
    // at 1.
    return number(text, 0, ds1.xsize, "column");
}

int row(const ds1t& ds1, const std::string& text)
{
    return number(text, 0, ds1.ysize, "row");
}

namespace {

std::vector<std::string> split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Empty parts are kept: "1,,2" gives "1", "" and "2". An empty text gives one empty part, so
    // the result always has a front and a back.
    for (std::size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(text.substr(from, to - from));
    parts.push_back(text.substr(from));
    return parts;
}

// "X,Y" split at its comma; false when it is not two parts.
bool splitpair(const std::string& text, placetext& place)
{
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != 2)
        return false;
    // Only the number of parts is checked here: "a,b" passes and fails later, in number.
    place = {parts[0], parts[1]};
    return true;
}

}  // namespace

placetext splitplace(const std::string& text, const std::string& option)
{
    placetext place;
    if (!splitpair(text, place))
        throw usageerror(option + " takes X,Y");
    return place;
}

areatext splitarea(const std::string& text, const std::string& option)
{
    const std::vector<std::string> corners = split(text, ':');
    areatext area;
    // With a single corner, front and back are the same part, so "3,4" sets both corners to 3,4
    // and stands for one cell.
    if (corners.size() > 2 || !splitpair(corners.front(), area.corner) || !splitpair(corners.back(), area.othercorner))
        throw usageerror(option + " takes X,Y or X,Y:X2,Y2");
    return area;
}

cellrect cellarea(const ds1t& ds1, const areatext& area)
{
    return cellrect::between(column(ds1, area.corner.x), row(ds1, area.corner.y), column(ds1, area.othercorner.x),
                             row(ds1, area.othercorner.y));
}

cellt cellprops(const std::string& text, const std::string& option)
{
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != 4)
        throw usageerror(option + " takes A,B,C,D");
    cellt c;
    // The range is checked before the cast to a byte, so 256 is an error and does not wrap to 0.
    for (int k = 0; k < 4; ++k)
        c.props[k] = std::uint8_t(number(parts[std::size_t(k)], 0, 255, option));
    return c;
}
