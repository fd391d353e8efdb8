/*
 * Gathers output in a buffer and passes it on with write(2), so that many small pieces cost few
 * system calls. bytes, zerobytes and room share the fill level len_; what they leave in the buffer
 * waits for the next flush.
 */
#include "bytesink.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "ds1error.h"

void bytesink::flush()
{
    std::size_t done = 0;
    while (done < len_) {
        // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted
        // by a signal (EINTR) is made again.
        ssize_t n = ::write(fd_, buf_ + done, len_ - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n == 0) {
            throw ds1error(ioerr::diskfull);
        } else if (errno != EINTR) {
            throw errnoerror(errno, path_);
        }
    }
    len_ = 0;
}

void bytesink::bytes(const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        if (len_ == buffersize)
            flush();
        std::size_t k = std::min(n, buffersize - len_);
        std::memcpy(buf_ + len_, p, k);
        len_ += k;
        p += k;
        n -= k;
    }
}

void bytesink::zerobytes(std::size_t n)
{
    while (n > 0) {
        if (len_ == buffersize)
            flush();
        std::size_t k = std::min(n, buffersize - len_);
        std::memset(buf_ + len_, 0, k);
        len_ += k;
        n -= k;
    }
}

std::uint8_t* bytesink::room(std::size_t n)
{
    // n must be at most buffersize, as a flush frees no more than that. The caller has to fill the
    // n bytes before the next flush, since they already count as output.
    if (buffersize - len_ < n)
        flush();
    std::uint8_t* p = buf_ + len_;
    len_ += n;
    return p;
}
