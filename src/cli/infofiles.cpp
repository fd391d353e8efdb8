#include "cp1252.h"
#include "filecommands.h"
#include "manyrun.h"
#include "readds1.h"
#include "summary.h"

// Each file's summary after its line "file PATH".
int infofiles(const commandline& line)
{
    const bool allwell = eachmapfile(line, [](const std::string& path) {
        auto ds1 = readds1(path, ds1keep::summary);  // the summary needs no cells
        std::string text = "file " + path + "\n";
        for (const std::string& l : summarylines(*ds1))
            text += cp1252toutf8(l) + '\n';
        return text;
    });
    return allwell ? 0 : 2;
}
