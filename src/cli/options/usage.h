// ds1tool's command line: usage text and argument checks.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "edits/cellblock.h"
#include "format/ds1.h"
#include "format/ds1error.h"
#include "format/fields.h"

// A command line that ds1tool cannot act on; exit code 2.
struct usageerror : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The usage: every command with its arguments and what it does.
extern const std::string usagetext;

// What a wrong command line prints after its reason: the command's usage
// line, "usage: ds1tool set FILE OUT ...", when command is one of the
// commands, and "Try 'ds1tool --help'." Each line ends with a line end.
std::string usagehint(std::string_view command);

// Every number of the command line, an argument or an option's value or a
// part of one, is read by the one number reader (wholenumber.h): plain
// decimal digits, with a '-' before them only where the value may be
// negative, nothing else. Each refusal names the option or argument.

// The number text from lo to hi, or a usageerror naming it by what: "--map
// 7 is outside 1 to 5", "--cell '4x' is not a number".
int number(const std::string& text, int lo, int hi, const std::string& what);

// A map that lies inside the loaded document, given with the option (or as
// the argument) name: "--map 7 is outside 1 to 5".
int mapnumber(const ds1t& ds1, const std::string& text, const std::string& name = "--map");

// A pair of values as written, "X,Y", split at its comma; a usageerror
// "OPTION takes FORM" ("--size takes W,H") when it is not two parts.
struct placetext {
    std::string x, y;
    std::string option;  // the option that gave it, "--at"
};
placetext splitpair(const std::string& text, const std::string& option, const std::string& form);

// A list of values as written, "A,B,...", split at its commas; a usageerror
// "OPTION takes FORM" ("--layers takes N,...") when a part is empty.
std::vector<std::string> splitlist(const std::string& text, const std::string& option, const std::string& form);

// A cell's place as written, "X,Y": splitpair's parts. Its numbers are
// checked against the document by column() and row().
placetext splitplace(const std::string& text, const std::string& option);

// The column and the row of a place, inside the loaded document; refused
// naming the option: "--at: column 3 is outside 0 to 2".
int column(const ds1t& ds1, const placetext& place);
int row(const ds1t& ds1, const placetext& place);

// A rectangle as written: "X,Y:X2,Y2" (its corners in any order), or "X,Y"
// for one cell.
struct areatext {
    placetext corner, othercorner;
};
areatext splitarea(const std::string& text, const std::string& option);

// The rectangle's cells; both corners must lie inside the document.
cellrect cellarea(const ds1t& ds1, const areatext& area);

// A cell's four property bytes as written, "A,B,C,D", each from 0 to 255.
cellt cellprops(const std::string& text, const std::string& option);

// Runs work, which checks values given with option, and turns the error of
// a value that a field cannot take (fields.h) into a usageerror:
// "--size: Columns must be a whole number from 1 to 256" (the message alone
// when option is "").
template <class work_t>
decltype(auto) asusage(const std::string& option, work_t&& work)
{
    try {
        return work();
    } catch (const ds1error& e) {
        if (e.code() != ioerr::badvalue)
            throw;
        throw usageerror(option.empty() ? e.what() : option + ": " + e.what());
    }
}

// The value of field f given as text with option (typedvalue in
// typedtext.h, as an argument: the number alone); refused with the field's
// message as the dialogs refuse it, as a usageerror: "--size: Columns must
// be a whole number from 1 to 256".
int fieldvalue(field f, const std::string& text, const std::string& option);
