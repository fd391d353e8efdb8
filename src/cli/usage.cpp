#include "usage.h"

const char* const usagetext =
    "usage: ds1tool info FILE\n"
    "       ds1tool copy FILE OUT\n"
    "       ds1tool cell FILE MAP X Y\n"
    "       ds1tool drag FILE OUT --map N --from X,Y --to X,Y [--move]\n"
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
    return number(text, 0, ds1.xsize, "column");
}

int row(const ds1t& ds1, const std::string& text)
{
    return number(text, 0, ds1.ysize, "row");
}
