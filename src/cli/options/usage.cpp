#include "options/usage.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "format/typedtext.h"
#include "format/wholenumber.h"

namespace {

// ds1tool's commands as --help lists them: the arguments and what the
// command does, in one line of at most 80 columns; and the options that
// `ds1tool COMMAND --help` describes, a line each, the option and its
// value, a tab, what it does (the options that every command over many
// files shares are added to those that go over many). A new command gets
// its entry here, and with it its own --help; the manual page, the
// manual's ds1tool page and the shell completion are checked against these
// lines.
struct commandhelp {
    const char* synopsis;
    const char* description;
    const char* options = "";
    bool manyfiles = false;  // takes FILE... and the options of a run over many files
};

// clang-format off
const commandhelp commands[] = {
    {"info FILE...", "the load summary (tile names as UTF-8)", "", true},
    {"check FILE...", "which files do not load, and why", "", true},
    {"copy FILE OUT", "load FILE, save it as OUT"},
    {"cell FILE MAP X Y", "the four property bytes of one cell"},
    {"drag FILE OUT --map N --from X,Y --to X,Y [--move]", "copy or move a cell onto another, save as OUT",
     "--map N\tthe map (from 1)\n--from X,Y\tthe cell copied\n--to X,Y\tthe cell it is copied onto\n"
     "--move\tclear the first cell"},
    {"set FILE OUT --map N --at X,Y[:X2,Y2] --props A,B,C,D", "set one cell, or fill a rectangle, save as OUT",
     "--map N\tthe map (from 1)\n--at X,Y[:X2,Y2]\ta cell, or the rectangle between two corners\n"
     "--props A,B,C,D\tthe four property bytes"},
    {"fill FILE OUT --map N --at X,Y --with A,B,C,D [--every]", "fill X,Y's region of equal cells (or --every)",
     "--map N\tthe map (from 1)\n--at X,Y\tthe cell whose region is filled\n--with A,B,C,D\tthe bytes it gets\n"
     "--every\tevery cell of the map equal to X,Y's"},
    {"draw FILE OUT --map N --with A,B,C,D (--line|--rect) X1,Y1,X2,Y2", "a line or a rectangle's outline",
     "--map N\tthe map (from 1)\n--with A,B,C,D\tthe bytes its cells get\n--line X1,Y1,X2,Y2\ta line between two cells\n"
     "--rect X1,Y1,X2,Y2\tthe outline of the rectangle between two corners"},
    {"area FILE --map N --at X,Y[:X2,Y2]", "a cell or rectangle as a block of hex cells",
     "--map N\tthe map (from 1)\n--at X,Y[:X2,Y2]\ta cell, or the rectangle between two corners"},
    {"paste FILE OUT --map N --at X,Y [BLOCK]", "paste a block (BLOCK or stdin), save as OUT",
     "--map N\tthe map (from 1)\n--at X,Y\tthe block's top left cell"},
    {"flip FILE OUT --map N --at X1,Y1:X2,Y2 [--vertical]", "mirror a rectangle left to right, save as OUT",
     "--map N\tthe map (from 1)\n--at X1,Y1:X2,Y2\tthe rectangle between two corners\n"
     "--vertical\tmirror it top to bottom"},
    {"rotate FILE OUT --map N --at X1,Y1:X2,Y2 [--anticlockwise]", "turn a rectangle a quarter clockwise",
     "--map N\tthe map (from 1)\n--at X1,Y1:X2,Y2\tthe rectangle between two corners\n"
     "--anticlockwise\tturn it a quarter anticlockwise"},
    {"new OUT --size W,H [--maps O,F] [--type N] [--act N]", "a new map of W x H cells, each 0 0 0 0",
     "--size W,H\tcolumns and rows\n--maps O,F\tobject maps and floor maps (default 0,0)\n"
     "--type N\tthe file type\n--act N\tthe act"},
    {"header FILE OUT [--type N] [--act N]", "set the file type and the act, save as OUT",
     "--type N\tthe file type\n--act N\tthe act"},
    {"names FILE OUT [NAME...]", "set the tile names (UTF-8), save as OUT"},
    {"resize FILE OUT --size W,H [--offset DX,DY]", "resize every map, cells moved by DX,DY",
     "--size W,H\tcolumns and rows\n--offset DX,DY\twhere the old cells go (default 0,0)"},
    {"maps FILE OUT --maps O,F [--order L1,L2,...]", "add, remove or reorder maps, save as OUT",
     "--maps O,F\tobject maps and floor maps\n--order L1,L2,...\tthe old map each new map is (0: a new one)"},
    {"show FILE [--map N]", "map N (default 1) as text, one line per row", "--map N\tthe map (from 1)"},
    {"export-raw FILE OUT", "the end part of FILE, byte for byte, as OUT"},
    {"export-filtered FILE OUT", "the end part's tab-separated listing as OUT"},
    {"dump FILE [OUT]", "the whole map as JSON text, to OUT or stdout"},
    {"build JSON OUT", "the reverse of dump: JSON text to a map file"},
    {"diff A B [--png OUT]", "what differs between two maps (--png: drawn)",
     "--png OUT\tthe changed maps drawn, the changed cells outlined"},
    {"render FILE OUT [--map N|all] [--cell PIXELS] [--beneath N]", "map N (default 1), or all, as a PNG picture",
     "--map N|all\tthe map, or every map\n--cell PIXELS\tthe pixels of a cell's side\n"
     "--beneath N\tmap N faint where a cell's first byte is 0"},
    {"render FILE OUT --layers N,...|all [--strength P,...] [--cell PIXELS]",
     "maps over each other, at P percent each",
     "--map N|all\tthe map, or every map\n--cell PIXELS\tthe pixels of a cell's side\n"
     "--beneath N\tmap N faint where a cell's first byte is 0\n"
     "--layers N,...|all\tmaps laid over each other, the first at the bottom\n"
     "--strength P,...\teach map's strength in percent (default 100)"},
    {"find FILE... --props PATTERN [--map N] [--count|--total|--files]",
     "cells that match PATTERN (--count: how many)",
     "--props PATTERN\tthe cells looked for\n--map N\tmap N alone\n--count\thow many, for each file\n"
     "--total\thow many in all the files\n--files\tthe files with a match", true},
    {"replace FILE OUT --props PATTERN --with REPLACEMENT [--map N]", "set the bytes of matching cells, save as OUT",
     "--props PATTERN\tthe cells changed\n--with REPLACEMENT\ttheir new bytes (* keeps a byte)\n--map N\tmap N alone\n"
     "--in-place\tsave each FILE over itself\n--dry-run\twhat --in-place would change, writing nothing", true},
    {"replace --in-place FILE... --props PATTERN --with REPLACEMENT", "the same in each FILE, saved over it"},
    {"replace --dry-run FILE... --props PATTERN --with REPLACEMENT", "what --in-place would change, writing nothing"},
    {"stats FILE... [--map N] [--prop K] [--total]", "each distinct cell (or byte K) with its count",
     "--map N\tmap N alone\n--prop K\tbyte K (1 to 4) alone\n--total\tone census of every file", true},
    {"merge BASE OURS THEIRS -o OUT [--favour ours|theirs] [--png PICTURE]", "two edits of BASE merged into OUT",
     "-o, --output OUT\tthe merged file\n--favour ours|theirs\tresolve every conflict so, and exit 0\n"
     "--name NAME\tthe file's name in every line (git's %P)\n--png PICTURE\tthe maps with conflicts drawn"},
    {"--help", "these lines"},
    {"--version", "the program's version"},
};
// clang-format on

// What every command over many files takes besides its own options.
const char* const manyfileoptions = "-j, --jobs N\tthe threads (default, or 0: one a processor it may use)\n"
                                    "-q, --quiet\tno progress line on a terminal\n"
                                    "-0, --null\tend each path with a NUL, not a tab or a line end\n"
                                    "--hidden\talso names that start with a dot (.git) in folders\n"
                                    "--follow\tfollow symbolic links in folders, to files and folders";

std::string_view nameof(const commandhelp& c)
{
    const std::string_view synopsis = c.synopsis;
    return synopsis.substr(0, synopsis.find(' '));
}

// A command's synopsis, and the description from the column below on; a
// longer synopsis puts the description on a line of its own.
std::string commandline(const commandhelp& c)
{
    constexpr std::size_t column = 34;
    const std::string synopsis = std::string("ds1tool ") + c.synopsis;
    std::string text = synopsis;
    if (synopsis.size() + 2 <= column)
        text += std::string(column - synopsis.size(), ' ');
    else
        text += "\n" + std::string(column, ' ');
    return text + c.description + "\n";
}

// Option lines ("OPTION<TAB>what it does") laid out in two columns.
std::string optionlines(const std::string& lines)
{
    constexpr std::size_t column = 24;
    std::string text;
    std::size_t from = 0;
    while (from < lines.size()) {
        std::size_t to = lines.find('\n', from);
        if (to == std::string::npos)
            to = lines.size();
        const std::string line = lines.substr(from, to - from);
        const std::size_t tab = line.find('\t');
        const std::string option = "  " + line.substr(0, tab);
        text += option;
        text +=
            option.size() + 2 <= column ? std::string(column - option.size(), ' ') : "\n" + std::string(column, ' ');
        text += line.substr(tab + 1) + "\n";
        from = to + 1;
    }
    return text;
}

std::string helptext()
{
    std::string text = "usage: ds1tool COMMAND [ARGUMENTS]\n\n";
    for (const commandhelp& c : commands)
        text += commandline(c);
    // what the commands over many files share
    return text + "\n"
                  "FILE... is any number of map files and folders: a folder stands for every\n"
                  "*.ds1 file under it. These commands also take -j, --jobs N (the threads),\n"
                  "-q, --quiet, -0, --null, --hidden and --follow. 'ds1tool COMMAND --help'\n"
                  "describes a command's options.\n";
}

}  // namespace

std::optional<std::string> commandusage(std::string_view command)
{
    std::string text, options;
    bool many = false;
    for (const commandhelp& c : commands) {
        if (nameof(c) != command || command.starts_with('-'))
            continue;
        text += text.empty() ? "usage: " : "       ";
        text += std::string("ds1tool ") + c.synopsis + "\n";
        if (*c.options)
            options = c.options;
        many |= c.manyfiles;
    }
    if (text.empty())
        return std::nullopt;
    for (const commandhelp& c : commands)
        if (nameof(c) == command) {
            text += "\n" + std::string(c.description) + "\n";
            break;
        }
    if (many)
        options += (options.empty() ? "" : "\n") + std::string(manyfileoptions);
    options += (options.empty() ? "" : "\n") + std::string("-h, --help\tthese lines");
    return text + "\noptions:\n" + optionlines(options);
}

const std::string usagetext = helptext();

std::string usagehint(std::string_view command)
{
    std::string hint;
    for (const commandhelp& c : commands)
        if (!command.empty() && !command.starts_with('-') && nameof(c) == command)
            hint += "usage: ds1tool " + std::string(c.synopsis) + "\n";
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
    throw usageerror(what + " '" + text + "' is not a number");
}

int mapnumber(const ds1t& ds1, const std::string& text, const std::string& name)
{
    return number(text, 1, ds1.maplayers(), name);
}

int column(const ds1t& ds1, const placetext& place)
{
    return number(place.x, 0, ds1.xsize, place.option + ": column");
}

int row(const ds1t& ds1, const placetext& place)
{
    return number(place.y, 0, ds1.ysize, place.option + ": row");
}

namespace {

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
    for (int k = 0; k < 4; ++k)
        c.props[k] = std::uint8_t(number(parts[std::size_t(k)], 0, 255, option));
    return c;
}

int fieldvalue(field f, const std::string& text, const std::string& option)
{
    return asusage(option, [&] { return typedvalue(f, text, typedin::argument); });
}
