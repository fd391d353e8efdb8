/*
 * Replaces the cells that match a pattern in one file, saves the result as another and prints how
 * many cells changed. The form that works on many files gets the same parsed command line.
 */
#include "commands.h"
#include "filecommands.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/patternoptions.h"
#include "options/usage.h"
#include "run/manyrun.h"

int replacecells(const arguments& args)
{
    const commandline line = readcommandline(args, {"--props", "--with", "--map", "--jobs"},
                                             {"--in-place", "--dry-run", "--quiet", "--null", "--hidden", "--follow"});
    // Either switch is enough: --dry-run without --in-place also goes to the many-file form.
    if (line.given("--in-place") || line.given("--dry-run"))
        return replacefiles(line);
    jobsoption(line);  // checked, though one file needs no threads
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--props", "--with"});
    const cellpattern pattern = patternoption(line, "--props");
    const cellreplacement replacement = replacementoption(line, "--with");

    auto ds1 = load(line.files[0]);
    const editstep step = replacestep(*ds1, pattern, replacement, mapscope(*ds1, line));
    save(*ds1, line.files[1]);
    // Comes after the save, so a save that throws prints no count.
    writetext("", [&](const textsink& put) { put(std::to_string(step.changes.size()) + "\n"); });
    return 0;
}
