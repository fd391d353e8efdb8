#include "blocktext.h"
#include "commands.h"
#include "edits/editops.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "options/options.h"
#include "options/usage.h"

int paste(const arguments& args)
{
    const commandline line = readcommandline(args, {"--map", "--at"});
    needfiles(line.files, {"FILE", "OUT", "BLOCK"}, 1);
    needoptions(line, {"--map", "--at"});
    const placetext at = splitplace(line.value("--at"), "--at");

    auto ds1 = load(line.files[0]);
    const int L = mapnumber(*ds1, line.value("--map"));
    const int col = column(*ds1, at), rw = row(*ds1, at);
    // the block from its file, or standard input, read no further than its
    // first line that can't belong to a block; OUT is not touched unless it
    // is a block
    const std::string blockfile = line.files.size() == 3 ? line.files[2] : "";
    const cellblock block = onfile(inputname(blockfile), [&] {
        blockreader reader;
        readpieces(blockfile, [&](std::string_view piece) { reader.add(piece); });
        return reader.finish();
    });
    pastestep(*ds1, L, col, rw, block);
    save(*ds1, line.files[1]);
    return 0;
}
