// How ds1tool's commands over many files run: FILE... (files and folders),
// on a pool of threads, the output in the files' order, a progress line on
// a terminal, and a file that fails reported while the others go on.
#pragma once

#include <functional>
#include <string>

#include "options/options.h"

// Every command over many files takes --jobs N and --quiet besides its own
// options.

// Whether line's FILEs stand for more than one file (filetree.h): more than
// one, or a folder. Its --jobs is checked either way.
bool manyfiles(const commandline& line);

// A usageerror "missing FILE" when line names no file.
void needmapfiles(const commandline& line);

// The threads of --jobs N (1 to 1024), or one for each core.
int jobsoption(const commandline& line);

// Runs work on each file that line.files stand for (filetree.h), on
// jobsoption(line) threads, with the progress line on standard error when it
// is a terminal (never with --quiet); writes the text that work returns for
// each file to standard output, in the files' order, and for a file whose
// work throws, "ds1tool: PATH: message" to standard error, and goes on with
// the others. Whether every file went well.
bool eachmapfile(const commandline& line, const std::function<std::string(const std::string& path)>& work);
