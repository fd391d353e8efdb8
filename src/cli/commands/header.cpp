/*
 * Sets filetype, act or both and saves the result, with the given values checked before FILE is
 * loaded.
 */
#include "commands.h"
#include "edits/headerstep.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int setheader(const arguments& args)
{
    const commandline line = readcommandline(args, {"--type", "--act"});
    needfiles(line.files, {"FILE", "OUT"});
    // a value not given keeps the file's
    const bool hastype = line.given("--type"), hasact = line.given("--act");
    // The 0 is not written to the file: the same flag picks the file's own value at headerstep.
    const int filetype = hastype ? fieldvalue(field::filetype, line.value("--type"), "--type") : 0;
    const int act = hasact ? fieldvalue(field::act, line.value("--act"), "--act") : 0;

    auto ds1 = load(line.files[0]);
    headerstep(*ds1, hastype ? filetype : ds1->filetype, hasact ? act : ds1->act, {});
    save(*ds1, line.files[1]);
    return 0;
}
