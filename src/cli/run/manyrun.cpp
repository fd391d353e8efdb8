/*
 * Runs one piece of work over the files a command line stands for. The walk gives the list, the
 * pool calls the work on its threads, and text and outcomes come back in the list's order to the
 * calling thread. The output state (counts, lost output, progress line) is touched only there, so
 * it needs no lock; the work itself runs on many threads at once and must guard what it shares.
 */
#include "run/manyrun.h"

#include <iostream>
#include <new>

#include "io/fileerror.h"
#include "io/nativefile.h"
#include "io/nativefolder.h"
#include "io/nativeprocessors.h"
#include "io/stoprequests.h"
#include "options/usage.h"
#include "output/quotedpath.h"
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
    const int jobs = line.given("--jobs") ? number(line.value("--jobs"), 0, 1024, "--jobs") : 0;
    return jobs ? jobs : usableprocessors();
}

std::string pathfield::operator()(const std::string& path, std::string_view then) const
{
    // The NUL takes the place of then, and the path stays unquoted, since no path can hold a NUL.
    if (null_)
        return path + '\0';
    return quotedpath(path) + std::string(then);
}

bool eachmapfile(const commandline& line, const std::function<void(const std::string& path, const textsink& put)>& work,
                 runkind kind)
{
    const bool editing = kind == runkind::editing;
    std::optional<stoprequests> stops;
    if (editing)
        stops.emplace();
    const std::vector<treefile> files = filetree(line.files, {line.given("--hidden"), line.given("--follow")});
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
    std::optional<ds1error> lost;  // what standard output failed with
    const auto write = [&](std::string_view text) {
        if (lost)
            return;  // an edit goes on without its output
        // The progress line may stand on the same terminal, so it goes before text is written over
        // it.
        if (outterminal)
            progress.clear();
        std::cout.write(text.data(), std::streamsize(text.size()));
        if (outterminal || editing)
            std::cout.flush();
        if (!std::cout) {
            // An editing run keeps the failure rather than throwing it: an exception from here
            // would stop the pool with files still unedited.
            lost = lastoutputfailure();
            if (!editing)
                throw fileerror("standard output", *lost);
        }
    };
    eachfile(
        files.size(), jobsoption(line),
        [&](std::size_t i, const textsink& put) {
            const treefile& f = files[i];
            fileoutcome outcome;
            // A failure found by the walk goes through the pool as an outcome, so that it is
            // reported at its place in the order.
            if (f.failure) {
                outcome.failure = f.failure;
                return outcome;
            }
            // the size for the progress line, asked here on every core
            // where the folder did not tell it (and only for the line)
            outcome.bytes = f.size || !shown ? f.size : pathinfo(f.path).size;
            work(f.path, put);
            return outcome;
        },
        write,
        [&](std::size_t i, fileoutcome& outcome) {
            ++done;
            bytes += outcome.bytes;
            // Thrown on the calling thread, this leaves eachfile and ends the run, where a throw
            // inside work would count as one file's failure.
            if (outcome.outofmemory)
                throw std::bad_alloc();  // the program's trouble, not the file's: the run ends
            if (outcome.failure) {
                allwell = false;
                progress.clear();
                std::cout.flush();  // what came before it, first
                std::cerr << "ds1tool: " << quotedpath(files[i].path) << ": " << errortext(outcome.failure->what())
                          << '\n';
            }
        },
        [&] {
            progress.update(done, bytes);
            return !stoprequests::asked();
        });
    progress.clear();
    if (stops) {
        // Flushed first, because a program ended by a signal does not flush its streams.
        std::cout.flush();
        std::cerr.flush();
        stops->endasasked();
    }
    if (lost)
        throw fileerror("standard output", *lost);
    return allwell;
}
