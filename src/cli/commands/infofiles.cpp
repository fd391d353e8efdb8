#include "filecommands.h"
#include "format/cp1252.h"
#include "format/readds1.h"
#include "format/summary.h"
#include "run/manyrun.h"

// Each file's summary after its line "file PATH".
int infofiles(const commandline& line)
{
    const pathfield field(line);
    const bool allwell = eachmapfile(line, [&](const std::string& path, const textsink& put) {
        auto ds1 = readds1(path, ds1keep::summary);  // the summary needs no cells
        std::string text = "file " + field(path, "\n");
        for (const std::string& l : summarylines(*ds1))
            text += cp1252toutf8(l) + '\n';
        put(text);
    });
    return allwell ? 0 : 2;
}
