/*
 * Paints a line or a rectangle's outline on one map and prints how many changes the edit recorded.
 * The choice of shape and the new cell are checked before FILE is loaded, the places after it,
 * since they are read against the map. The cells go through a paintedit, whose finish gives the
 * step that is counted. OUT is saved before the count is printed.
 */
#include <string>
#include <vector>

#include "commands.h"
#include "edits/paintedit.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"
#include "paint/brushpaint.h"
#include "paint/linecells.h"

namespace {

// "X1,Y1,X2,Y2" as two places on the map.
struct twoplaces {
    int x1, y1, x2, y2;
};

twoplaces placesof(const ds1t& ds1, const std::string& text, const std::string& option)
{
    // Starting from one empty part keeps empty fields: "1,,3,4" gives four parts, the second one
    // empty, while "1,2,3" gives three and is refused below.
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() != 4)
        throw usageerror(option + " takes X1,Y1,X2,Y2");
    const placetext first{parts[0], parts[1], option}, second{parts[2], parts[3], option};
    return {column(ds1, first), row(ds1, first), column(ds1, second), row(ds1, second)};
}

}  // namespace

// The Line and Rectangle tools from a shell: the cells of a line, or of a
// rectangle's outline, get --with.
int draw(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--with", "--line", "--rect"});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--map", "--with"});
    // Equal means both given or neither, and either case is refused.
    if (line.given("--line") == line.given("--rect"))
        throw usageerror("give one of --line and --rect");
    const bool isline = line.given("--line");
    const std::string option = isline ? "--line" : "--rect";
    const cellt with = cellprops(line.value("--with"), "--with");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    const twoplaces p = placesof(*ds1, line.value(option), option);
    paintedit edit(*ds1, L);
    paintcells(edit,
               isline ? linecells(p.x1, p.y1, p.x2, p.y2) : outlinecells(cellrect::between(p.x1, p.y1, p.x2, p.y2)),
               onecell(with), {p.x1, p.y1});
    const editstep step = edit.finish({});
    save(*ds1, line.files[1]);
    writetext("", [&](const textsink& put) { put(std::to_string(step.changes.size()) + "\n"); });
    return 0;
}
