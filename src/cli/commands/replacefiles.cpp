#include "filecommands.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "io/fileerror.h"
#include "options/patternoptions.h"
#include "options/usage.h"
#include "run/manyrun.h"

// Each file that changes is saved over itself, like Save; "PATH<TAB>N" for
// each, with N the cells changed. With --dry-run nothing is written.
int replacefiles(const commandline& line)
{
    needmapfiles(line);
    needoptions(line, {"--props", "--with"});
    const cellpattern pattern = patternoption(line, "--props");
    const cellreplacement replacement = replacementoption(line, "--with");
    const int map = line.given("--map") ? number(line.value("--map"), 1, ds1t::maxmaps, "--map") : 0;
    const bool dryrun = line.given("--dry-run");

    const pathfield field(line);
    // an edit in place finishes whatever becomes of its output
    const runkind kind = dryrun ? runkind::reading : runkind::editing;
    const bool allwell = eachmapfile(
        line,
        [&](const std::string& path, const textsink& put) {
            auto ds1 = readds1(path);
            if (map > ds1->maplayers())
                return;  // no map N: nothing to change
            const cellscope scope = map ? cellscope::wholemap(map) : cellscope::everymap();
            const std::size_t changed = replacestep(*ds1, pattern, replacement, scope).changes.size();
            if (!changed)
                return;  // the file keeps its bytes and its times
            if (!dryrun)
                writeds1(*ds1, path);
            put(field(path, "\t") + std::to_string(changed) + "\n");
        },
        kind);
    return allwell ? 0 : 2;
}
