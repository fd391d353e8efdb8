#include <iostream>
#include <utility>

#include "cellhex.h"
#include "commands.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "mappicture.h"
#include "merge/mergeds1.h"
#include "options/options.h"
#include "options/usage.h"
#include "output/quotedpath.h"
#include "palette.h"
#include "pngfile.h"
#include "search/cellsearch.h"

namespace {

std::string hex(const cellt& c)
{
    char digits[8];
    hexcell(digits, c);
    return {digits, sizeof digits};
}

// A line a conflict, after "NAME: " when the file is named: "map 2 (5,7):
// base 98000000 ours 99000000 theirs 9a000000" (a single cell), "map 2
// (0,0)-(255,3): 1024 cells", "map 3: rewritten by ours (61% of its
// cells), edited by theirs", "filetype: base 18 ours 19 theirs 20",
// "names", "endpart", "shape"; then the count, "3 conflicts (1025 cells)".
// Without a base, the base's values are left out.
std::string conflictlines(const std::vector<mergeconflict>& conflicts, const std::string& name, bool based,
                          const std::string& resolved)
{
    using kind = mergeconflict::kind;
    const std::string head = name.empty() ? "" : quotedpath(name) + ": ";
    const auto three = [&](const std::string& b, const std::string& o, const std::string& t) {
        return (based ? "base " + b + " " : "") + "ours " + o + " theirs " + t;
    };
    std::string text;
    std::size_t cells = 0;
    for (const mergeconflict& c : conflicts) {
        text += head;
        switch (c.what) {
        case kind::value:
            text += c.field + ": " + three(std::to_string(c.base), std::to_string(c.ours), std::to_string(c.theirs));
            break;
        case kind::cells: {
            const auto place = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
            text += "map " + std::to_string(c.map) + " " + place(c.col, c.row);
            if (c.cells() == 1)
                text += ": " + three(hex(c.basecell), hex(c.ourcell), hex(c.theircell));
            else
                text += "-" + place(c.col2, c.row2) + ": " + std::to_string(c.cells()) + " cells";
            cells += c.cells();
            break;
        }
        case kind::map:
            text += "map " + std::to_string(c.map) + ": " + c.field;
            break;
        case kind::names:
            text += "names";
            break;
        case kind::endpart:
            text += "endpart";
            break;
        case kind::shape:
            text += c.field.empty() ? "shape" : "shape: " + c.field;
            break;
        }
        text += '\n';
    }
    if (conflicts.empty())
        return text;
    const std::size_t n = conflicts.size();
    text += head + std::to_string(n) + (n == 1 ? " conflict" : " conflicts");
    if (cells)
        text += " (" + std::to_string(cells) + (cells == 1 ? " cell)" : " cells)");
    if (!resolved.empty())
        text += ", resolved by --favour " + resolved;
    return text + "\n";
}

// The merged maps that hold a conflicting cell, one under another, 8 pixels
// a cell: those cells at full colour and outlined, the others dimmed; with
// no such cell, the merged map 1, all dimmed.
void conflictpicture(const ds1t& merged, const std::vector<mergeconflict>& conflicts, const std::string& file)
{
    const std::size_t mapcells = std::size_t(merged.columns()) * std::size_t(merged.rows());
    std::vector<bool> marked(std::size_t(merged.maplayers()) * mapcells);
    std::vector<int> maps;
    for (const mergeconflict& c : conflicts) {
        if (c.what != mergeconflict::kind::cells)
            continue;
        for (int y = c.row; y <= c.row2; ++y)
            for (int x = c.col; x <= c.col2; ++x)
                marked[std::size_t(c.map - 1) * mapcells + std::size_t(y) * std::size_t(merged.columns()) +
                       std::size_t(x)] = true;
        if (maps.empty() || maps.back() != c.map)
            maps.push_back(c.map);  // the conflicts come in the order of their maps
    }
    if (maps.empty())
        maps.push_back(1);
    mappicture picture(int(maps.size()), merged.columns(), merged.rows(), 8);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const int L = maps[i];
        picture.paint(int(i), [&](int x, int y) {
            const rgb colour = palette[merged.cell(L, x, y).props[0]];
            const bool conflict =
                marked[std::size_t(L - 1) * mapcells + std::size_t(y) * std::size_t(merged.columns()) + std::size_t(x)];
            return conflict ? cellpaint{colour, true} : cellpaint{dimmed(colour)};
        });
    }
    savepng(std::move(picture), file);
}

}  // namespace

int merge(const arguments& args)
{
    const commandline line = readcommandline(args, {"--output", "--favour", "--png", "--name"});
    needfiles(line.files, {"BASE", "OURS", "THEIRS"});
    if (!line.given("--output"))
        throw usageerror("missing -o OUT");
    const std::string favoured = line.value("--favour", "ours");
    if (favoured != "ours" && favoured != "theirs")
        throw usageerror("--favour takes ours or theirs");
    const std::string name = line.value("--name");

    // an empty BASE is what git gives for a file added on both sides (or
    // /dev/null); its first byte, if any, tells (an empty name is no file)
    const bool based = line.files[0].empty() || !readtext(line.files[0], 0).view().empty();
    auto base = based ? load(line.files[0]) : nullptr;
    auto ours = load(line.files[1]);
    auto theirs = load(line.files[2]);
    const mergeresult result =
        mergeds1(base.get(), *ours, *theirs, favoured == "ours" ? mergeside::ours : mergeside::theirs);
    // the conflicts first: when they cannot be told, OUT is not written
    // either, and the status 2 always means OUT as it was
    const bool resolved = line.given("--favour");
    const std::string lines = conflictlines(result.conflicts, name, based, resolved ? favoured : "");
    if (resolved)
        std::cerr << lines << std::flush;
    else
        writetext("", [&](const textsink& put) { put(lines); });
    if (line.given("--png"))
        conflictpicture(*result.merged, result.conflicts, line.value("--png"));
    save(*result.merged, line.value("--output"));
    // 0 when the merge is clean or --favour resolved it, 1 with conflicts
    // (OUT written), 2 on trouble (OUT not written)
    return result.conflicts.empty() || resolved ? 0 : 1;
}
