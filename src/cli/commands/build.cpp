/*
 * Reads a JSON text bounded by jsontextlimit, builds a ds1 from it in memory and saves that to
 * OUT.
 */
#include "commands.h"
#include "ds1json.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"

int build(const arguments& args)
{
    const arguments files = readcommandline(args, {}).files;
    needfiles(files, {"JSON", "OUT"});
    // everything is checked before OUT is touched
    const textblock text = readtext(files[0], jsontextlimit);
    // buildjson sees only the text, so onfile is handed the path.
    auto ds1 = onfile(files[0], [&] { return buildjson(text.view()); });
    save(*ds1, files[1]);
    return 0;
}
