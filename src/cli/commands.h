// The subcommands of ds1tool; each takes the arguments after its name.
#pragma once

#include <string>
#include <vector>

using arguments = std::vector<std::string>;

// The result becomes the exit status if the output then flushes; ds1toolmain turns exceptions into
// a message and status.
int info(const arguments& args);
int copy(const arguments& args);
int cell(const arguments& args);
int drag(const arguments& args);
// Typed as "set": run maps command words to these functions, and some differ.
int setcells(const arguments& args);
int fillcells(const arguments& args);
int draw(const arguments& args);
int area(const arguments& args);
int paste(const arguments& args);
int flip(const arguments& args);
int rotate(const arguments& args);
int show(const arguments& args);
int rawexport(const arguments& args);
int filteredexport(const arguments& args);
int dump(const arguments& args);
int build(const arguments& args);
// Status 1 means a difference, so a ds1error exits with 2.
int diff(const arguments& args);
int render(const arguments& args);
int newfile(const arguments& args);
int setheader(const arguments& args);
int setnames(const arguments& args);
int resize(const arguments& args);
int setmaps(const arguments& args);
// Status 1 means nothing matched.
int findcells(const arguments& args);
int replacecells(const arguments& args);
int stats(const arguments& args);
int check(const arguments& args);
// Status 1 means a conflict, which keeps 2 for trouble.
int merge(const arguments& args);
