#include "commands.h"
#include "ds1json.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"

int build(const arguments& args)
{
    needfiles(args, {"JSON", "OUT"});
    // everything is checked before OUT is touched
    const textblock text = readtext(args[0], jsontextlimit);
    auto ds1 = onfile(args[0], [&] { return buildjson(text.view()); });
    save(*ds1, args[1]);
    return 0;
}
