/*
 * Makes the errors of file work and their text: a bare code gets its message from ioerrormessage,
 * and currenterror turns whatever exception is being handled into a ds1error.
 */
#include "format/ds1error.h"

#include <new>

ds1error::ds1error(int code) : std::runtime_error(ioerrormessage(code)), code_(code) {}

ds1error::ds1error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

ds1error currenterror()
{
    try {
        // Raises the exception in hand again so that the handlers sort it by type; they run from
        // the derived types to std::exception, which would otherwise catch the first two as well.
        throw;
    } catch (const ds1error& e) {
        // The copy keeps both the code and the system's error number.
        return e;
    } catch (const std::bad_alloc&) {
        return ds1error(ioerr::unexpected, "Out of memory");
    } catch (const std::exception& e) {
        return ds1error(ioerr::unexpected, e.what());
    } catch (...) {
        return ds1error(ioerr::unexpected, "Unexpected error");
    }
}

std::string ioerrormessage(int code)
{
    switch (code) {
    // clang-format off
    case ioerr::filenotfound: return "File not found";
    case ioerr::invalidfilename: return "Invalid filename";
    case ioerr::toomanyfiles: return "Too many open files";
    case ioerr::accessdenied: return "File access denied";
    case ioerr::readbeyondeof: return "Read beyond end of file";
    case ioerr::diskfull: return "Disk full";
    case ioerr::invalidnumeric: return "Invalid numeric input";
    case ioerr::nametoolong: return "File name too long";
    case ioerr::brokenpipe: return "Broken pipe";
    default: return "I/O error " + std::to_string(code);
        // clang-format on
    }
}

std::string errortext(const std::string& message)
{
    // Read as unsigned, a last byte from 0x80 up also gets the full stop; a message ending in "!"
    // or ")" sorts lower and stays as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
