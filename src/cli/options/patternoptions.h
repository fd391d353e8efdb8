// The cell patterns of ds1tool's find and replace, as their options give
// them ("--props 152,*,0-3,*", "--with *,7,*,*"), and the maps they look in.
#pragma once

#include <string>

#include "options/options.h"
#include "search/cellsearch.h"

// The option's text as a pattern or replacement; a usageerror naming the
// option and the field ("--props: Props 3: ...") when it is not one.
cellpattern patternoption(const commandline& line, const std::string& option);
cellreplacement replacementoption(const commandline& line, const std::string& option);

// Map N of --map N, or every map without it.
cellscope mapscope(const ds1t& ds1, const commandline& line);
