/*
 * Builds an empty map file from options alone and saves it as OUT. Everything on the command line
 * is read before the document is made, so a usage error leaves OUT untouched.
 */
#include "commands.h"
#include "format/newdocument.h"
#include "io/fileerror.h"
#include "options/options.h"
#include "options/usage.h"

int newfile(const arguments& args)
{
    const commandline line = readcommandline(args, {"--size", "--maps", "--type", "--act"});
    needfiles(line.files, {"OUT"});
    needoptions(line, {"--size"});
    const placetext size = splitpair(line.value("--size"), "--size", "W,H");
    // Without --maps the text "0,0" goes through the same parsing as a given value.
    const placetext maps = splitpair(line.value("--maps", "0,0"), "--maps", "O,F");
    const int columns = fieldvalue(field::columns, size.x, "--size");
    const int rows = fieldvalue(field::rows, size.y, "--size");
    const int objmaps = fieldvalue(field::objmaps, maps.x, "--maps");
    const int floormaps = fieldvalue(field::floormaps, maps.y, "--maps");
    // The two counts are checked together here, after each was read by itself.
    asusage("--maps", [&] { return checkmapcounts(objmaps, floormaps); });
    const int filetype = fieldvalue(field::filetype, line.value("--type", "0"), "--type");
    const int act = fieldvalue(field::act, line.value("--act", "0"), "--act");

    save(*newdocument(columns, rows, objmaps, floormaps, filetype, act), line.files[0]);
    return 0;
}
