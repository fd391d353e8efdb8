#include <utility>

#include "cellhex.h"
#include "commands.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "mappicture.h"
#include "merge/mergeds1.h"
#include "options/options.h"
#include "options/usage.h"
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

// A line a conflict: "map 2 (5,7): base 98000000 ours 99000000 theirs
// 9a000000", "filetype: base 18 ours 19 theirs 20", "names", "endpart",
// "shape".
std::string conflictlines(const std::vector<mergeconflict>& conflicts)
{
    using kind = mergeconflict::kind;
    std::string text;
    for (const mergeconflict& c : conflicts) {
        switch (c.what) {
        case kind::value:
            text += c.field + ": base " + std::to_string(c.base) + " ours " + std::to_string(c.ours) + " theirs " +
                    std::to_string(c.theirs);
            break;
        case kind::cell:
            text += "map " + std::to_string(c.map) + " (" + std::to_string(c.col) + ',' + std::to_string(c.row) +
                    "): base " + hex(c.basecell) + " ours " + hex(c.ourcell) + " theirs " + hex(c.theircell);
            break;
        case kind::names:
            text += "names";
            break;
        case kind::endpart:
            text += "endpart";
            break;
        case kind::shape:
            text += "shape";
            break;
        }
        text += '\n';
    }
    return text;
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
        if (c.what != mergeconflict::kind::cell)
            continue;
        marked[std::size_t(c.map - 1) * mapcells + std::size_t(c.row) * std::size_t(merged.columns()) +
               std::size_t(c.col)] = true;
        if (maps.empty() || maps.back() != c.map)
            maps.push_back(c.map);  // the conflicts come in reading order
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
    // -o OUT, as git's merge drivers are written
    arguments named;
    bool files = false;
    for (const std::string& a : args) {
        files |= a == "--";
        named.push_back(!files && a == "-o" ? "--output" : a);
    }
    if (!named.empty() && named.back() == "--output" && args.back() == "-o")
        throw usageerror("-o needs a value");
    const commandline line = readcommandline(named, {"--output", "--favour", "--png"});
    needfiles(line.files, {"BASE", "OURS", "THEIRS"});
    if (!line.given("--output"))
        throw usageerror("missing -o OUT");
    const std::string favoured = line.value("--favour", "ours");
    if (favoured != "ours" && favoured != "theirs")
        throw usageerror("--favour takes ours or theirs");

    auto base = load(line.files[0]);
    auto ours = load(line.files[1]);
    auto theirs = load(line.files[2]);
    const mergeresult result =
        mergeds1(*base, *ours, *theirs, favoured == "ours" ? mergeside::ours : mergeside::theirs);
    if (line.given("--png"))
        conflictpicture(*result.merged, result.conflicts, line.value("--png"));
    save(*result.merged, line.value("--output"));
    writetext("", [&](const textsink& put) { put(conflictlines(result.conflicts)); });
    // 0 when the merge is clean, 1 with conflicts, 2 on trouble
    return result.conflicts.empty() ? 0 : 1;
}
