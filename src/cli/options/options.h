// A command's arguments: the files it names and its options, "--name value"
// for an option that takes a value and "--name" for a switch, in any order;
// after "--" every argument is a file (a name that starts with "-").
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

struct commandline {
    std::vector<std::string> files;
    std::map<std::string, std::string, std::less<>> values;  // by option name, "--map"
    std::set<std::string, std::less<>> switches;

    bool given(std::string_view option) const { return values.contains(option) || switches.contains(option); }
    // The option's value, or fallback when it is not given.
    std::string value(std::string_view option, const std::string& fallback = "") const;
};

// args read as files and the options named; a usageerror for any other
// word that starts with "-" before "--" ("unknown option --bogus", "unknown
// option -q" where the command has no --quiet) and for an option without
// its value ("--map needs a value"). The short forms (shortoptions) stand
// for their long ones where the command takes those. An option given twice
// keeps its last value.
commandline readcommandline(const arguments& args, std::initializer_list<std::string_view> valued,
                            std::initializer_list<std::string_view> switches = {});

// The short forms of options, as their users know them from git and ripgrep:
// "-o" for "--output", "-q" for "--quiet", "-j" for "--jobs", "-0" for
// "--null", "-h" for "--help" (help.h).
struct shortoption {
    std::string_view shortform, longform;
};
extern const shortoption shortoptions[5];

// The long form of word where it is a short form, else word.
std::string_view longform(std::string_view word);

// The arguments that are not options, which the command's usage names
// (names; the last `optional` of them may be left out): a usageerror
// "missing OUT" for the first one missing, "extra argument 'x'" for the
// first one too many.
void needfiles(const std::vector<std::string>& files, std::initializer_list<std::string_view> names,
               std::size_t optional = 0);

// A usageerror "missing --map" for the first option named that is not given.
void needoptions(const commandline& line, std::initializer_list<std::string_view> options);
