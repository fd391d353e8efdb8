/*
 * Runs dragcell from one place of a map to another and saves the result. The option texts are
 * split before FILE is loaded but become columns and rows only afterwards, as column and row work
 * on the loaded file.
 */
#include "commands.h"
#include "edits/dragedit.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int drag(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--from", "--to"}, {"--move"});
    needfiles(line.files, {"FILE", "OUT"});
    needoptions(line, {"--map", "--from", "--to"});
    const placetext down = splitplace(line.value("--from"), "--from"), up = splitplace(line.value("--to"), "--to");

    auto ds1 = load(line.files[0]);
    int L = mapnumber(*ds1, line.value("--map"));
    int downcol = column(*ds1, down), downrow = row(*ds1, down);
    int upcol = column(*ds1, up), uprow = row(*ds1, up);
    dragcell(*ds1, L, std::uint8_t(downcol), std::uint8_t(downrow), std::uint8_t(upcol), std::uint8_t(uprow),
             line.given("--move"));
    save(*ds1, line.files[1]);
    return 0;
}
