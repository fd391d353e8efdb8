/*
 * Changes the type, the act or both in a file's header and saves the result as OUT.
 */
#include "commands.h"
#include "fileerror.h"
#include "headerstep.h"
#include "options.h"
#include "usage.h"

int setheader(const arguments& args)
{
    const commandline line = readcommandline(args, {"--type", "--act"});
    needfiles(line.files, {"FILE", "OUT"});
    const bool type = line.given("--type"), act = line.given("--act");
    const int filetype = type ? fieldvalue(field::filetype, line.value("--type"), "--type") : 0;
    const int actvalue = act ? fieldvalue(field::act, line.value("--act"), "--act") : 0;

    auto ds1 = load(line.files[0]);
    // An option left out passes on the document's present value; the 0 it was given above is not
    // used.
    headerstep(*ds1, type ? filetype : ds1->filetype, act ? actvalue : ds1->act, {});
    save(*ds1, line.files[1]);
    return 0;
}
