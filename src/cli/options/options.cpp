/*
 * Sorts a command's arguments into files, values and switches, and checks that what the command
 * needs is there. Parsing comes first and knows only the option names it is handed; missing files
 * and options are found afterwards by separate calls. Bad input is refused by throwing a
 * usageerror.
 */
#include "options/options.h"

#include <algorithm>

#include "options/usage.h"

std::string commandline::value(std::string_view option, const std::string& fallback) const
{
    // Switches are not looked up here, and an option given with an empty value returns that, not
    // the fallback.
    const auto it = values.find(option);
    return it == values.end() ? fallback : it->second;
}

const shortoption shortoptions[5] = {
    {"-o", "--output"}, {"-q", "--quiet"}, {"-j", "--jobs"}, {"-0", "--null"}, {"-h", "--help"}};

std::string_view longform(std::string_view word)
{
    for (const shortoption& o : shortoptions)
        if (word == o.shortform)
            return o.longform;
    return word;
}

commandline readcommandline(const arguments& args, std::initializer_list<std::string_view> valued,
                            std::initializer_list<std::string_view> switches)
{
    const auto listed = [](std::initializer_list<std::string_view> names, const std::string& a) {
        return std::find(names.begin(), names.end(), a) != names.end();
    };
    commandline line;
    bool files = false;  // after "--"
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "-" alone is a name, as for the tools that read standard input
        if (files || !args[i].starts_with("-") || args[i] == "-") {
            line.files.push_back(args[i]);
            continue;
        }
        // Errors quote the word as typed, while the long form is matched and stored: "-j 4" is
        // kept under "--jobs", but a last "-j" gives "-j needs a value".
        const std::string& given = args[i];
        const std::string a(longform(given));
        if (a == "--") {
            files = true;
        } else if (listed(valued, a)) {
            if (i + 1 == args.size())
                throw usageerror(given + " needs a value");
            // The value is taken whatever it starts with, so "--offset -1,2" works.
            line.values[a] = args[++i];
        } else if (listed(switches, a)) {
            line.switches.insert(a);
        } else {
            throw usageerror("unknown option " + given);
        }
    }
    return line;
}

void needfiles(const std::vector<std::string>& files, std::initializer_list<std::string_view> names,
               std::size_t optional)
{
    // With three names, one of them optional, a single file gives 1 + 1 < 3, and names[1] is
    // reported as missing.
    if (files.size() + optional < names.size())
        throw usageerror("missing " + std::string(names.begin()[files.size()]));
    if (files.size() > names.size())
        throw usageerror("extra argument '" + files[names.size()] + "'");
}

void needoptions(const commandline& line, std::initializer_list<std::string_view> options)
{
    for (std::string_view option : options)
        if (!line.given(option))
            throw usageerror("missing " + std::string(option));
}
