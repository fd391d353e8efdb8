// ds1tool's commands in their forms over many files (FILE..., folders too):
// info, find, stats and replace --in-place, from the command line that their
// single-file forms read.
#pragma once

#include "options/options.h"

int infofiles(const commandline& line);
int findfiles(const commandline& line);
int statsfiles(const commandline& line);
int replacefiles(const commandline& line);
