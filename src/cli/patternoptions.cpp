/*
 * Reads an option's text as a cell pattern or replacement through readoption, which rewords the
 * reader's errors to name the option, and picks the one map or every map to look in.
 */
#include "patternoptions.h"

#include "ds1error.h"
#include "patterntext.h"
#include "usage.h"

namespace {

template <class read_t>
auto readoption(const commandline& line, const std::string& option, read_t read)
{
    try {
        return read(line.value(option));
    } catch (const ds1error& e) {
        // Each ds1error is reworded here, whatever its code; other exceptions pass through
        // unchanged.
        throw usageerror(option + ": " + e.what());
    }
}

}  // namespace

cellpattern patternoption(const commandline& line, const std::string& option)
{
    return readoption(line, option, [](const std::string& text) { return readpattern(text); });
}

cellreplacement replacementoption(const commandline& line, const std::string& option)
{
    return readoption(line, option, [](const std::string& text) { return readreplacement(text); });
}

cellscope mapscope(const ds1t& ds1, const commandline& line)
{
    return line.given("--map") ? cellscope::wholemap(mapnumber(ds1, line.value("--map"))) : cellscope::everymap();
}
