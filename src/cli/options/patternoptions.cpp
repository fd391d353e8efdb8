/*
 * Turns an option's text into a cell pattern or replacement, with asusage rewording a bad value as
 * a usageerror that names the option, and picks one map or every map.
 */
#include "options/patternoptions.h"

#include "options/usage.h"
#include "patterntext.h"

cellpattern patternoption(const commandline& line, const std::string& option)
{
    return asusage(option, [&] { return readpattern(line.value(option)); });
}

cellreplacement replacementoption(const commandline& line, const std::string& option)
{
    return asusage(option, [&] { return readreplacement(line.value(option)); });
}

cellscope mapscope(const ds1t& ds1, const commandline& line)
{
    return line.given("--map") ? cellscope::wholemap(mapnumber(ds1, line.value("--map"))) : cellscope::everymap();
}
