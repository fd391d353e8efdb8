// Cell patterns and replacements (cellpattern.h) as text, as the Find and
// Replace dialogs and ds1tool's find and replace take them.
//
// A pattern is four fields, one for each property byte, each * (any byte),
// a whole number from 0 to 255, or a range A-B of such numbers with A <= B.
// A replacement is four fields, each * (the byte kept) or a number. Spaces
// may stand around a field and around the dash of a range. As one text the
// fields are separated by commas ("152,*,0-3,*"); the dialogs take them one
// field at a time.
//
// Anything else is refused with a ds1error of code ioerr::badvalue
// whose message names the first field in error by its label and number,
// "Props 3: ...": the field readable and shortened
//   "Props 2: empty"
//   "Props 3: 'x' is not *, a number from 0 to 255 or a range A-B"
//   "Props 3: '5-3' runs from high to low"
//   "Props 1: '0-3' is not * or a number from 0 to 255"   (a replacement)
//   "Props 4: missing"                                     (three fields)
//   "Props 5: more than 4 fields"
// The fields after the first one in error are not looked at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/cellpattern.h"

// label names the fields in refusals: "Props", or the dialogs' "Find Props"
// and "Replace Props".
cellpattern readpattern(std::string_view text, std::string_view label = "Props");
cellpattern readpattern(const std::vector<std::string>& fields, std::string_view label = "Props");
cellreplacement readreplacement(std::string_view text, std::string_view label = "Props");
cellreplacement readreplacement(const std::vector<std::string>& fields, std::string_view label = "Props");

// The text that reads back as the same pattern or replacement: "*" for any
// byte (and for a kept one), a number, or A-B; as one text "152,*,0-3,*".
std::string fieldtext(const byterange& range);
std::vector<std::string> patternfields(const cellpattern& pattern);
std::string patterntext(const cellpattern& pattern);
std::vector<std::string> replacementfields(const cellreplacement& replacement);
std::string replacementtext(const cellreplacement& replacement);
