// Files on POSIX systems: descriptors and read(2), write(2).
#include "io/nativefile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errnoerror.h"

// Puts the descriptor calls behind functions that return a result or throw an errnoerror built
// from errno and the path. Reading and writing start again after EINTR, but a read may return
// fewer bytes than asked, and 0 at the end, while a write goes on until the whole buffer is taken.
// The descriptor's own file position links the calls: reads and writes move it, and fileleft and
// fileend work from it.
nativefile fileopenread(const std::string& path)
{
    // read only, so that a read-only file loads; non-blocking only for the
    // open, so that a FIFO without a writer does not hang it
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw errnoerror(errno, path);
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

nativefile standardinput()
{
    return STDIN_FILENO;
}

nativefile standardoutput()
{
    return STDOUT_FILENO;
}

nativefile standarderror()
{
    return STDERR_FILENO;
}

bool fileisterminal(nativefile f)
{
    return ::isatty(int(f)) == 1;
}

void fileclose(nativefile f)
{
    ::close(int(f));
}

std::size_t fileread(nativefile f, std::uint8_t* dst, std::size_t n, const std::string& path)
{
    for (;;) {
        ssize_t got = ::read(int(f), dst, n);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            throw errnoerror(errno, path);
    }
}

// Reads errno as the failed output call left it, so no other library call may come in between; an
// errno of 0 is taken as a full disk.
ds1error lastoutputfailure()
{
    const int err = errno;
    if (err == EPIPE)
        return ds1error(ioerr::brokenpipe);
    return err ? errnoerror(err, "") : ds1error(ioerr::diskfull);
}

std::size_t fileleft(nativefile f)
{
    struct stat st;
    if (::fstat(int(f), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    off_t at = ::lseek(int(f), 0, SEEK_CUR);
    // With a size of 100 and the position at 30 this gives 70; a position at or past the end gives
    // 0, which also keeps the subtraction from wrapping.
    return at >= 0 && st.st_size > at ? std::size_t(st.st_size - at) : 0;
}

void filewrite(nativefile f, const std::uint8_t* p, std::size_t n, const std::string& path)
{
    while (n > 0) {
        ssize_t done = ::write(int(f), p, n);
        if (done > 0) {
            p += done;
            n -= std::size_t(done);
        } else if (done == 0) {
            // a write that takes nothing: no room left, as ENOSPC says
            throw ds1error(ioerr::diskfull).causedby(ENOSPC);
        } else if (errno != EINTR) {
            throw errnoerror(errno, path);
        }
    }
}

void filerewind(nativefile f, const std::string& path)
{
    if (::lseek(int(f), 0, SEEK_SET) != 0)
        throw errnoerror(errno, path);
}

void fileend(nativefile f, const std::string& path)
{
    off_t at = ::lseek(int(f), 0, SEEK_CUR);
    if (at < 0)
        throw errnoerror(errno, path);
    // Cuts the file at the current position, so that nothing of longer former contents stays
    // behind what was just written.
    while (::ftruncate(int(f), at) != 0)
        if (errno != EINTR)
            throw errnoerror(errno, path);
}

void filesync(nativefile f, const std::string& path)
{
    if (::fsync(int(f)) != 0)
        throw errnoerror(errno, path);
}
