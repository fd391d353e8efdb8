#include "lasterror.h"

#include <windows.h>

#include <string>

namespace {

// What code means to the user.
ds1error meaning(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return ds1error(ioerr::filenotfound);
    case ERROR_PATH_NOT_FOUND:
        return ds1error(ioerr::invalidfilename);
    case ERROR_FILENAME_EXCED_RANGE:
        return ds1error(ioerr::nametoolong);
    case ERROR_TOO_MANY_OPEN_FILES:
        return ds1error(ioerr::toomanyfiles);
    case ERROR_ACCESS_DENIED:
        return ds1error(ioerr::accessdenied);
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return ds1error(ioerr::diskfull);
    default:
        // a code may coincide with one of the table's (100, 101, 106), so
        // the message is spelled out rather than looked up
        return ds1error(int(code), "I/O error " + std::to_string(code));
    }
}

}  // namespace

ds1error lasterror(unsigned long code)
{
    return meaning(code).causedby(int(code));
}

ds1error lasterror()
{
    return lasterror(::GetLastError());
}
