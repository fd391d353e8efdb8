/*
 * Searches one file's cells for a pattern and prints the count or a line a match. Several files,
 * --total or --files send the whole command line to findfiles before anything else is checked
 * here. Otherwise the file is loaded and the scope worked out against it. Both ways of printing
 * leave the number of matches in found, which decides the status.
 */
#include "cellhex.h"
#include "commands.h"
#include "filecommands.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/patternoptions.h"
#include "options/usage.h"
#include "run/manyrun.h"

int findcells(const arguments& args)
{
    const commandline line =
        readcommandline(args, {"--props", "--map", "--jobs"},
                        {"--count", "--total", "--files", "--quiet", "--null", "--hidden", "--follow"});
    if (manyfiles(line) || line.given("--total") || line.given("--files"))
        return findfiles(line);
    needfiles(line.files, {"FILE"});
    needoptions(line, {"--props"});
    const cellpattern pattern = patternoption(line, "--props");

    auto ds1 = load(line.files[0]);
    const cellscope scope = mapscope(*ds1, line);
    std::size_t found = 0;
    if (line.given("--count")) {
        found = countcells(*ds1, pattern, scope);
        writetext("", [&](const textsink& put) { put(std::to_string(found) + "\n"); });
    } else {
        // MAP, X, Y and the cell's hex digits, a line a match, in pieces
        writetext("", [&](const textsink& put) {
            std::string lines;
            eachmatch(*ds1, pattern, scope, [&](const cellplace& p, const cellt& c) {
                ++found;
                char hex[8];
                hexcell(hex, c);
                lines += std::to_string(p.map) + '\t' + std::to_string(p.col) + '\t' + std::to_string(p.row) + '\t';
                // The eight digits have no terminating null, so they are appended by length.
                lines.append(hex, sizeof hex);
                lines += '\n';
                // However many cells match, the text held stays near 64 KiB; the put after the
                // search sends the rest.
                if (lines.size() >= std::size_t{64} * 1024) {
                    put(lines);
                    lines.clear();
                }
            });
            put(lines);
        });
    }
    // as grep: 0 when a cell matched, 1 when none did (2 on trouble)
    return found ? 0 : 1;
}
