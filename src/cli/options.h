// A command's arguments: the files it names and its options, "--name value"
// for an option that takes a value and "--name" for a switch, in any order.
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
    std::map<std::string, std::string, std::less<>> values;   // by option name, "--map"
    std::set<std::string, std::less<>> switches;

    bool given(std::string_view option) const { return values.contains(option) || switches.contains(option); }
    // The option's value, or fallback when it is not given.
    std::string value(std::string_view option, const std::string& fallback = "") const;
};

// args read as files and the options named; a usageerror for any other
// option ("unknown option --bogus") and for an option without its value
// ("--map needs a value"). An option given twice keeps its last value.
commandline readcommandline(const arguments& args, std::initializer_list<std::string_view> valued,
                            std::initializer_list<std::string_view> switches = {});
