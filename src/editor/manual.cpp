#include "manual.h"

#include "format/ds1error.h"
#include "io/nativefile.h"

std::vector<std::string> manualplaces(const std::string& exe)
{
    const std::size_t slash = exe.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    // DS1_INSTALLED_MANUAL: the installed first page from the programs'
    // folder, "../share/doc/ds1grid/manual/index.html" (packaging/)
    return {folder + "/" DS1_INSTALLED_MANUAL, folder + "/manual/index.html"};
}

std::string manualpage(const std::string& exe)
{
    const std::vector<std::string> places = manualplaces(exe);
    for (const std::string& place : places) {
        try {
            fileclose(fileopenread(place));
            return place;
        } catch (const ds1error&) {
            // not there, or not readable: the next place
        }
    }
    throw ds1error(ioerr::filenotfound, "The manual is in neither " + places[0] + " nor " + places[1]);
}
