// How ds1tool's commands over many files run: FILE... (files and folders,
// walked as ripgrep walks them), on a pool of threads, the output in the
// files' order, a progress line on a terminal, and a file that fails
// reported while the others go on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "io/textfile.h"
#include "options/options.h"

// Every command over many files takes --jobs N, --quiet, --null, --hidden
// and --follow besides its own options.

// Whether line's FILEs stand for more than one file (filetree.h): more than
// one, or a folder. Its --jobs is checked either way.
bool manyfiles(const commandline& line);

// A usageerror "missing FILE" when line names no file.
void needmapfiles(const commandline& line);

// The threads of --jobs N (1 to 1024; 0 or none: one for each processor
// this process may run on).
int jobsoption(const commandline& line);

// A path as a command over many files prints it in its lines: with --null
// followed by a NUL; else quoted where it holds a control character
// (quotedpath.h) and followed by then ("\t", "\n", ": ").
class pathfield {
public:
    explicit pathfield(const commandline& line) : null_(line.given("--null")) {}
    std::string operator()(const std::string& path, std::string_view then) const;

private:
    bool null_;
};

// How a run goes on when standard output is lost or the user asks it to
// stop: a search stops; an edit of the files in place finishes.
enum class runkind { reading, editing };

// Runs work on each file that line.files stand for (filetree.h, with
// --hidden and --follow), on jobsoption(line) threads, with the progress
// line on standard error when it is a terminal (never with --quiet); writes
// the text that work puts for each file to standard output, in the files'
// order, and for a file whose work throws, "ds1tool: PATH: message" to
// standard error, and goes on with the others. Whether every file went well.
//
// Running out of memory stops the run (std::bad_alloc). Output that
// standard output does not take stops a reading run at once (a fileerror
// "standard output"). An editing run prints each file's text (its lines)
// and flushes it as its turn comes; when standard output is lost (a closed
// pipe) it goes on editing without printing and then throws that failure;
// SIGINT, SIGTERM and SIGHUP (Ctrl+C on Windows) start no file more: the
// files being saved are saved, their lines printed, and then the program
// ends by that signal.
bool eachmapfile(const commandline& line, const std::function<void(const std::string& path, const textsink& put)>& work,
                 runkind kind = runkind::reading);
