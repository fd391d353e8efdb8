#include "run/manyrun.h"

#include <iostream>
#include <thread>

#include "io/nativefile.h"
#include "io/nativefolder.h"
#include "io/textfile.h"
#include "options/usage.h"
#include "run/filepool.h"
#include "run/filetree.h"
#include "run/progressline.h"

bool manyfiles(const commandline& line)
{
    jobsoption(line);
    return manyfiles(line.files);
}

void needmapfiles(const commandline& line)
{
    if (line.files.empty())
        throw usageerror("missing FILE");
}

int jobsoption(const commandline& line)
{
    if (line.given("--jobs"))
        return number(line.value("--jobs"), 1, 1024, "--jobs");
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

bool eachmapfile(const commandline& line, const std::function<std::string(const std::string& path)>& work)
{
    const std::vector<treefile> files = filetree(line.files);
    std::uint64_t total = 0;
    for (const treefile& f : files)
        total += f.size;
    const bool terminal = fileisterminal(standarderror());
    const bool outterminal = fileisterminal(standardoutput());
    const bool shown = terminal && files.size() > 1 && !line.given("--quiet");
    progressline progress(std::cerr, shown, files.size(), total);
    std::size_t done = 0;
    std::uint64_t bytes = 0;
    bool allwell = true;
    writetext("", [&](const textsink& put) {
        eachfile(
            files.size(), jobsoption(line),
            [&](std::size_t i) {
                const treefile& f = files[i];
                fileoutcome outcome;
                if (f.failure) {
                    outcome.failure = f.failure;
                    return outcome;
                }
                // the size for the progress line, asked here on every core
                // where the folder did not tell it (and only for the line)
                outcome.bytes = f.size || !shown ? f.size : pathinfo(f.path).size;
                outcome.out = work(f.path);
                return outcome;
            },
            [&](std::size_t i, fileoutcome& outcome) {
                ++done;
                bytes += outcome.bytes;
                if (outcome.failure) {
                    allwell = false;
                    progress.clear();
                    std::cout.flush();  // what came before it, first
                    std::cerr << "ds1tool: " << files[i].path << ": " << errortext(outcome.failure->what()) << '\n';
                } else if (!outcome.out.empty()) {
                    if (outterminal)
                        progress.clear();
                    put(outcome.out);
                    if (outterminal)
                        std::cout.flush();
                }
            },
            [&] { progress.update(done, bytes); });
        progress.clear();
    });
    return allwell;
}
