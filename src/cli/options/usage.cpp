/*
 * Builds ds1tool's help text from one table of commands and turns command line arguments into
 * checked values. Composite arguments go through two stages: splitpair, splitlist, splitplace and
 * splitarea only cut the text into parts and check its form, then column, row and cellarea check
 * the numbers against a loaded document. Plain numbers end in number(), which returns a value in
 * range or throws a usageerror. fieldvalue leaves the check to typedvalue and has its refusal
 * reworded by asusage.
 */
#include "options/usage.h"

#include <algorithm>
#include <vector>

#include "format/typedtext.h"
#include "format/wholenumber.h"

namespace {

// ds1tool's commands as --help lists them: the arguments and what the
// command does, in one line of at most 80 columns. A new command gets its
// line here; the manual page, the manual's ds1tool page and the shell completion are checked
// against these lines.
struct commandhelp {
    const char* synopsis;
    const char* description;
};

const commandhelp commands[] = {
    {"info FILE...", "the load summary (tile names as UTF-8)"},
    {"check FILE...", "which files do not load, and why"},
    {"copy FILE OUT", "load FILE, save it as OUT"},
    {"cell FILE MAP X Y", "the four property bytes of one cell"},
    {"drag FILE OUT --map N --from X,Y --to X,Y [--move]", "copy or move a cell onto another, save as OUT"},
    {"set FILE OUT --map N --at X,Y[:X2,Y2] --props A,B,C,D", "set one cell, or fill a rectangle, save as OUT"},
    {"fill FILE OUT --map N --at X,Y --with A,B,C,D [--every]", "fill X,Y's region of equal cells (or --every)"},
    {"draw FILE OUT --map N --with A,B,C,D (--line|--rect) X1,Y1,X2,Y2", "a line or a rectangle's outline"},
    {"area FILE --map N --at X,Y[:X2,Y2]", "a cell or rectangle as a block of hex cells"},
    {"paste FILE OUT --map N --at X,Y [BLOCK]", "paste a block (BLOCK or stdin), save as OUT"},
    {"flip FILE OUT --map N --at X1,Y1:X2,Y2 [--vertical]", "mirror a rectangle left to right, save as OUT"},
    {"rotate FILE OUT --map N --at X1,Y1:X2,Y2 [--anticlockwise]", "turn a rectangle a quarter clockwise"},
    {"new OUT --size W,H [--maps O,F] [--type N] [--act N]", "a new map of W x H cells, each 0 0 0 0"},
    {"header FILE OUT [--type N] [--act N]", "set the file type and the act, save as OUT"},
    {"names FILE OUT [NAME...]", "set the tile names (UTF-8), save as OUT"},
    {"resize FILE OUT --size W,H [--offset DX,DY]", "resize every map, cells moved by DX,DY"},
    {"maps FILE OUT --maps O,F [--order L1,L2,...]", "add, remove or reorder maps, save as OUT"},
    {"show FILE [--map N]", "map N (default 1) as text, one line per row"},
    {"export-raw FILE OUT", "the end part of FILE, byte for byte, as OUT"},
    {"export-filtered FILE OUT", "the end part's tab-separated listing as OUT"},
    {"dump FILE [OUT]", "the whole map as JSON text, to OUT or stdout"},
    {"build JSON OUT", "the reverse of dump: JSON text to a map file"},
    {"diff A B [--png OUT]", "what differs between two maps (--png: drawn)"},
    {"render FILE OUT [--map N|all] [--cell PIXELS] [--beneath N]", "map N (default 1), or all, as a PNG picture"},
    {"render FILE OUT --layers N,...|all [--strength P,...] [--cell PIXELS]",
     "maps over each other, at P percent each"},
    {"find FILE... --props PATTERN [--map N] [--count|--total|--files]",
     "cells that match PATTERN (--count: how many)"},
    {"replace FILE OUT --props PATTERN --with REPLACEMENT [--map N]", "set the bytes of matching cells, save as OUT"},
    {"replace --in-place FILE... --props PATTERN --with REPLACEMENT", "the same in each FILE, saved over it"},
    {"replace --dry-run FILE... --props PATTERN --with REPLACEMENT", "what --in-place would change, writing nothing"},
    {"stats FILE... [--map N] [--prop K] [--total]", "each distinct cell (or byte K) with its count"},
    {"merge BASE OURS THEIRS -o OUT [--favour ours|theirs] [--png PICTURE]", "two edits of BASE merged into OUT"},
    {"--help", "these lines"},
    {"--version", "the program's version"},
};

// One line a command, its description from the column below on; a longer
// synopsis puts the description on a line of its own.
std::string helptext()
{
    constexpr std::size_t column = 34;
    std::string text = "usage: ds1tool COMMAND [ARGUMENTS]\n\n";
    for (const commandhelp& c : commands) {
        const std::string synopsis = std::string("ds1tool ") + c.synopsis;
        text += synopsis;
        // A synopsis shares a line with its description only if at least two spaces fit between
        // them. "ds1tool export-filtered FILE OUT" has 32 characters, so 32 + 2 still fits in 34
        // and it gets two spaces; one character more would move the description to the next line.
        if (synopsis.size() + 2 <= column)
            text += std::string(column - synopsis.size(), ' ');
        else
            text += "\n" + std::string(column, ' ');
        text += c.description;
        text += '\n';
    }
    // what the commands over many files share
    return text + "\n"
                  "FILE... is any number of map files and folders: a folder stands for every\n"
                  "*.ds1 file under it. These commands also take --jobs N (the threads; one for\n"
                  "each core by default) and --quiet (no progress line on a terminal).\n";
}

}  // namespace

// Built once while the program's static objects are initialised. helptext() can run that early
// because the table holds only string literals, but another source file's static initialiser must
// not read usagetext, as the order between files is not fixed.
const std::string usagetext = helptext();

std::string usagehint(std::string_view command)
{
    std::string hint;
    for (const commandhelp& c : commands) {
        const std::string_view synopsis = c.synopsis;
        // Only the first word of a synopsis is compared, and the loop goes on after a match, so
        // "replace" gives three usage lines and "render" two. An empty command or one that starts
        // with '-', such as "--help", matches nothing and leaves just the closing hint.
        if (!command.empty() && !command.starts_with('-') && synopsis.substr(0, synopsis.find(' ')) == command)
            hint += "usage: ds1tool " + std::string(synopsis) + "\n";
    }
    return hint + "Try 'ds1tool --help'.\n";
}

int number(const std::string& text, int lo, int hi, const std::string& what)
{
    int value = 0;
    switch (readwhole(text, lo, hi, value)) {
    case wholeread::number:
        return value;
    case wholeread::outside:
        throw usageerror(what + " " + text + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    case wholeread::notanumber:
        break;
    }
    // Reached when the text is not a number; it is quoted here so that an empty or odd argument
    // shows up in the message.
    throw usageerror(what + " '" + text + "' is not a number");
}

int mapnumber(const ds1t& ds1, const std::string& text, const std::string& name)
{
    return number(text, 1, ds1.maplayers(), name);
}

int column(const ds1t& ds1, const placetext& place)
{
    // xsize is the last column's index, not the number of columns: with xsize 2 the columns 0, 1
    // and 2 are accepted and 3 is refused. ysize works the same way in row().
    return number(place.x, 0, ds1.xsize, place.option + ": column");
}

int row(const ds1t& ds1, const placetext& place)
{
    return number(place.y, 0, ds1.ysize, place.option + ": row");
}

namespace {

// Gives one part more than there are separators, so never an empty list: "" gives one empty part
// and "1,2," gives "1", "2" and "". splitarea relies on this when it takes front() and back().
std::vector<std::string> split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(text.substr(from, to - from));
    parts.push_back(text.substr(from));
    return parts;
}

// "X,Y" split at its comma; false when it is not two parts.
bool twoparts(const std::string& text, placetext& place)
{
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != 2)
        return false;
    place.x = parts[0];
    place.y = parts[1];
    return true;
}

}  // namespace

placetext splitpair(const std::string& text, const std::string& option, const std::string& form)
{
    placetext pair;
    if (!twoparts(text, pair))
        throw usageerror(option + " takes " + form);
    pair.option = option;
    return pair;
}

std::vector<std::string> splitlist(const std::string& text, const std::string& option, const std::string& form)
{
    std::vector<std::string> parts = split(text, ',');
    // An empty part comes from a doubled, leading or trailing comma, and also from empty text,
    // which split returns as one empty part.
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& part) { return part.empty(); }))
        throw usageerror(option + " takes " + form);
    return parts;
}

placetext splitplace(const std::string& text, const std::string& option)
{
    return splitpair(text, option, "X,Y");
}

areatext splitarea(const std::string& text, const std::string& option)
{
    const std::vector<std::string> corners = split(text, ':');
    areatext area;
    // Without a ':' front() and back() are the same part, so "3,4" fills both corners alike and
    // stands for one cell. Two or more ':' are refused first. twoparts leaves the option name
    // unset, which is why both corners get it afterwards.
    if (corners.size() > 2 || !twoparts(corners.front(), area.corner) || !twoparts(corners.back(), area.othercorner))
        throw usageerror(option + " takes X,Y or X,Y:X2,Y2");
    area.corner.option = area.othercorner.option = option;
    return area;
}

cellrect cellarea(const ds1t& ds1, const areatext& area)
{
    return cellrect::between(column(ds1, area.corner), row(ds1, area.corner), column(ds1, area.othercorner),
                             row(ds1, area.othercorner));
}

cellt cellprops(const std::string& text, const std::string& option)
{
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != 4)
        throw usageerror(option + " takes A,B,C,D");
    cellt c;
    // number() has already kept each value within 0 to 255, so the narrowing to a byte loses
    // nothing; "256" throws, and no partly filled cell is returned.
    for (int k = 0; k < 4; ++k)
        c.props[k] = std::uint8_t(number(parts[std::size_t(k)], 0, 255, option));
    return c;
}

int fieldvalue(field f, const std::string& text, const std::string& option)
{
    return asusage(option, [&] { return typedvalue(f, text, typedin::argument); });
}
