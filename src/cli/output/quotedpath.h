// Paths as ds1tool prints them in its lines, as git quotes the names it
// prints: a path that holds a control character (a tab, a line end) is
// put in double quotes with C's escapes ("a\tb.ds1"), so that a line stays
// one line and its fields stay apart; any other path as it is.
#pragma once

#include <string>

std::string quotedpath(const std::string& path);
