#include "blocktext.h"
#include "commands.h"
#include "edits/editops.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "io/textnewline.h"
#include "options/options.h"
#include "options/usage.h"

int area(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--at"});
    needfiles(line.files, {"FILE"});
    needoptions(line, {"--map", "--at"});
    const areatext at = splitarea(line.value("--at"), "--at");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    // lines end as the system's text files do, for the programs it is given to
    const std::string text = blocktext(copyout(*ds1, L, cellarea(*ds1, at)), textnewline());
    writetext("", [&](const textsink& put) { put(text); });
    return 0;
}
