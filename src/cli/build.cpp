/*
 * Reads a map document from JSON text and saves it to OUT, with failures leaving as exceptions.
 */
#include "commands.h"
#include "ds1json.h"
#include "fileerror.h"
#include "textfile.h"
#include "usage.h"

int build(const arguments& args)
{
    if (args.size() != 2)
        throw usageerror("build takes JSON and OUT");
    // everything is checked before OUT is touched
    std::ifstream in = opentext(args[0]);
    auto ds1 = onfile(args[0], [&] {
        auto built = buildjson(in);
        // A failed read sets badbit; reaching the end of the file does not.
        if (in.bad())
            throw ds1error(ioerr::accessdenied);
        return built;
    });
    save(*ds1, args[1]);
    return 0;
}
