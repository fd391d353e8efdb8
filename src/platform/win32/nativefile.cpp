// Files on Windows: handles and ReadFile, WriteFile.
#include "io/nativefile.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "lasterror.h"
#include "utf16.h"

namespace {
HANDLE handle(nativefile f)
{
    return reinterpret_cast<HANDLE>(f);
}

// ReadFile and WriteFile take at most a DWORD; a gigabyte at a time is plenty.
constexpr std::size_t chunk = std::size_t(1) << 30;
}  // namespace

nativefile fileopenread(const std::string& path)
{
    // read only, so that a read-only file loads; other programs may go on
    // reading and writing it
    HANDLE h = ::CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw lasterror();
    return reinterpret_cast<nativefile>(h);
}

nativefile standardinput()
{
    return reinterpret_cast<nativefile>(::GetStdHandle(STD_INPUT_HANDLE));
}

nativefile standardoutput()
{
    return reinterpret_cast<nativefile>(::GetStdHandle(STD_OUTPUT_HANDLE));
}

nativefile standarderror()
{
    return reinterpret_cast<nativefile>(::GetStdHandle(STD_ERROR_HANDLE));
}

bool fileisterminal(nativefile f)
{
    DWORD mode = 0;
    // GetStdHandle can give a null handle or INVALID_HANDLE_VALUE, so both are ruled out first.
    // GetConsoleMode succeeds only for a console, so a file or a pipe gives false.
    return f != nofile && f != 0 && ::GetConsoleMode(handle(f), &mode);
}

void fileclose(nativefile f)
{
    ::CloseHandle(handle(f));
}

std::size_t fileread(nativefile f, std::uint8_t* dst, std::size_t n, const std::string&)
{
    DWORD got = 0;
    // A request above one chunk is cut to a gigabyte, so fewer than n bytes can come back and the
    // caller has to ask again for the rest.
    if (!::ReadFile(handle(f), dst, DWORD(std::min(n, chunk)), &got, nullptr)) {
        DWORD code = ::GetLastError();
        // A pipe whose writer has closed its end fails with ERROR_BROKEN_PIPE; for piped input
        // that is the normal end, so it gives 0 like the end of a file.
        if (code == ERROR_HANDLE_EOF || code == ERROR_BROKEN_PIPE)
            return 0;
        throw lasterror(code);
    }
    return got;
}

ds1error lastoutputfailure()
{
    // the C runtime's write, under std::cout, leaves EPIPE for a closed pipe
    const int err = errno;
    const DWORD code = ::GetLastError();
    if (err == EPIPE || code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA)
        return ds1error(ioerr::brokenpipe);
    // Without a Windows code to report, the failed output is put down to a full disk.
    return code && code != ERROR_SUCCESS ? lasterror(code) : ds1error(ioerr::diskfull);
}

std::size_t fileleft(nativefile f)
{
    LARGE_INTEGER size, at, zero{};
    // A pipe or a console has no length to tell, so it gives 0, as does a failed query. Moving by
    // zero from FILE_CURRENT changes nothing and only stores the position in at.
    if (::GetFileType(handle(f)) != FILE_TYPE_DISK || !::GetFileSizeEx(handle(f), &size) ||
        !::SetFilePointerEx(handle(f), zero, &at, FILE_CURRENT))
        return 0;
    // The position may stand past the end, where the difference would be negative and turn into a
    // huge size_t.
    if (size.QuadPart <= at.QuadPart)
        return 0;
    return std::size_t(std::min<LONGLONG>(size.QuadPart - at.QuadPart, PTRDIFF_MAX));
}

void filewrite(nativefile f, const std::uint8_t* p, std::size_t n, const std::string&)
{
    while (n > 0) {
        DWORD done = 0;
        if (!::WriteFile(handle(f), p, DWORD(std::min(n, chunk)), &done, nullptr))
            throw lasterror();
        // A write that succeeds with no bytes written would leave n as it was and repeat for ever,
        // so it ends the loop as a full disk.
        if (done == 0)
            throw ds1error(ioerr::diskfull).causedby(ERROR_DISK_FULL);
        p += done;
        n -= done;
    }
}

void filerewind(nativefile f, const std::string&)
{
    LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(handle(f), zero, nullptr, FILE_BEGIN))
        throw lasterror();
}

void fileend(nativefile f, const std::string&)
{
    // The file ends at the current position, so the calls before this one decide where it is cut.
    if (!::SetEndOfFile(handle(f)))
        throw lasterror();
}

void filesync(nativefile f, const std::string&)
{
    if (!::FlushFileBuffers(handle(f)))
        throw lasterror();
}
