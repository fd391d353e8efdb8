#include <atomic>

#include "commands.h"
#include "format/readds1.h"
#include "options/options.h"
#include "options/usage.h"
#include "run/manyrun.h"

// Loads each file and prints a line for each one that does not load:
// "PATH: message", with the window's message.
int check(const arguments& args)
{
    const commandline line = readcommandline(args, {"--jobs"}, {"--quiet", "--null", "--hidden", "--follow"});
    needmapfiles(line);
    std::atomic<bool> refused = false;
    const pathfield field(line);
    const bool allwell = eachmapfile(line, [&](const std::string& path, const textsink& put) {
        try {
            // a summary read accepts and refuses exactly what a load does
            readds1(path, ds1keep::summary);
        } catch (const std::bad_alloc&) {
            throw;  // ours, not the file's
        } catch (const ds1error& e) {
            refused = true;
            put(field(path, ": ") + errortext(e.what()) + "\n");
        }
    });
    // 0 when every file loads, 1 when some don't, 2 on trouble
    return !allwell ? 2 : refused ? 1 : 0;
}
