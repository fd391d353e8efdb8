/*
 * Gives a file the names listed after OUT, all of them checked before it is loaded.
 */
#include <string>
#include <vector>

#include "commands.h"
#include "edits/namesstep.h"
#include "format/typedtext.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int setnames(const arguments& args)
{
    // every name is an argument, also one that starts with "--" after "--"
    const commandline line = readcommandline(args, {});
    // Called only when FILE or OUT is missing, as the names would count as extra files.
    if (line.files.size() < 2)
        needfiles(line.files, {"FILE", "OUT"});
    std::vector<std::string> names;
    asusage("", [&] {
        // Names are numbered from 1, so argument 2 is name 1.
        for (std::size_t k = 2; k < line.files.size(); ++k)
            names.push_back(typedname(line.files[k], k - 1));
        checknames(names);
    });

    auto ds1 = load(line.files[0]);
    namesstep(*ds1, names, {});
    save(*ds1, line.files[1]);
    return 0;
}
