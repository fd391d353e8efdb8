// The dialogs of finding cells by their bytes: "Find" and "Count" with the
// fields Props 1 to Props 4 of a pattern, "Replace" with Find Props 1 to 4
// and Replace Props 1 to 4 (patterntext.h reads them and names a field in
// error), each with the choice Where: every map, this map, or the selection
// (offered only when more than one cell is selected). A field that can't
// be taken shows its message in the error box and keeps the dialog open
// with what was typed. Each returns what was typed, or nothing when the
// user cancels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "findmemory.h"
#include "search/cellpattern.h"

// The choice's entries, in their order, as the dialogs offer them.
std::vector<std::string> wherechoices(bool selection);

struct findvalues {
    cellpattern pattern;
    searchwhere where = searchwhere::everymap;
};

struct replacevalues {
    cellpattern pattern;
    cellreplacement replacement;
    searchwhere where = searchwhere::thismap;
};

// "Find" (caption "Find") or "Count" (caption "Count"): start's pattern and
// where; selection tells whether "The selection" is offered (when it is
// not, a start there starts with every map).
std::optional<findvalues> askpattern(const char* caption, const findvalues& start, bool selection);
std::optional<replacevalues> askreplace(const replacevalues& start, bool selection);

// The values typed into each dialog's fields, in their order, or the error
// of the first field that can't be taken.
findvalues typedfind(const std::vector<std::string>& fields);
replacevalues typedreplace(const std::vector<std::string>& fields);
