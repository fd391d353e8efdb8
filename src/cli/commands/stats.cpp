/*
 * Prints a census of the cells of one file, for one map or for each in turn. Several files, or
 * --total, are passed on to the many-file form.
 */
#include "commands.h"
#include "filecommands.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"
#include "output/censustext.h"
#include "run/manyrun.h"

int stats(const arguments& args)
{
    // Options such as --jobs and --quiet are accepted here because the many-file form works from
    // this same command line.
    const commandline line =
        readcommandline(args, {"--map", "--prop", "--jobs"}, {"--total", "--quiet", "--null", "--hidden", "--follow"});
    if (manyfiles(line) || line.given("--total"))
        return statsfiles(line);
    needfiles(line.files, {"FILE"});
    // 0 means that --prop was not given.
    const int prop = line.given("--prop") ? number(line.value("--prop"), 1, 4, "--prop") : 0;

    auto ds1 = load(line.files[0]);
    // every map, each under its number, or the one map asked for
    const std::string text = line.given("--map") ? censuslines(*ds1, mapnumber(*ds1, line.value("--map")), prop)
                                                 : everymapcensus(*ds1, prop);
    writetext("", [&](const textsink& put) { put(text); });
    return 0;
}
