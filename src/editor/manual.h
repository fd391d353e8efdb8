// Where Help > Manual finds the manual's first page, for the program file
// that runs: the installed copy (under the prefix, beside bin/), else the
// copy beside the program (the Windows zip and installer, and a build's
// own, which the build renders beside its programs).
#pragma once

#include <string>
#include <vector>

// The places of the manual's first page for the program file exe (its
// full path, with / or \ between folders), the installed copy first.
std::vector<std::string> manualplaces(const std::string& exe);

// The first of manualplaces(exe) that opens for reading; a ds1error that
// names them when none does.
std::string manualpage(const std::string& exe);
