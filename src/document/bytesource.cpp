/*
 * Reads a file through one buffer whose unread bytes are buf_[pos_, len_). The readers use these
 * up first and call fill only when pos_ == len_, because fill overwrites the buffer. At the end of
 * the file byte, skipbytes, take and zeroended throw, while atend and rest tell it by their
 * result.
 */
#include "bytesource.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "ds1error.h"

bool bytesource::fill()
{
    // Zeroed before the read, so that the buffer counts as empty at the end of the file or after
    // an error.
    pos_ = len_ = 0;
    for (;;) {
        ssize_t n = ::read(fd_, buf_, buffersize);
        if (n > 0) {
            len_ = std::size_t(n);
            return true;
        }
        if (n == 0)
            return false;
        if (errno != EINTR)
            throw errnoerror(errno, path_);
    }
}

std::uint8_t bytesource::byte()
{
    if (pos_ == len_ && !fill())
        throw ds1error(ioerr::readbeyondeof);
    return buf_[pos_++];
}

void bytesource::skipbytes(std::size_t n)
{
    while (n > 0) {
        if (pos_ == len_ && !fill())
            throw ds1error(ioerr::readbeyondeof);
        std::size_t k = std::min(n, len_ - pos_);
        pos_ += k;
        n -= k;
    }
}

const std::uint8_t* bytesource::take(std::size_t n, std::uint8_t* scratch)
{
    // Bytes that lie in one piece are not copied. Otherwise scratch, which must have room for n,
    // joins them: with 3 bytes left and n = 8, 3 are copied, the buffer is refilled and 5 follow.
    if (len_ - pos_ >= n) {
        const std::uint8_t* p = buf_ + pos_;
        pos_ += n;
        return p;
    }
    std::size_t got = 0;
    while (got < n) {
        if (pos_ == len_ && !fill())
            throw ds1error(ioerr::readbeyondeof);
        std::size_t k = std::min(n - got, len_ - pos_);
        std::memcpy(scratch + got, buf_ + pos_, k);
        pos_ += k;
        got += k;
    }
    return scratch;
}

void bytesource::zeroended(std::string& s)
{
    for (;;) {
        if (pos_ == len_ && !fill())
            throw ds1error(ioerr::readbeyondeof);
        const void* zero = std::memchr(buf_ + pos_, 0, len_ - pos_);
        // With no zero in the buffer, end is len_: all of it is appended and the search goes on
        // after a refill.
        std::size_t end = zero ? std::size_t(static_cast<const std::uint8_t*>(zero) - buf_) : len_;
        s.append(reinterpret_cast<const char*>(buf_ + pos_), end - pos_);
        pos_ = end;
        if (zero) {
            ++pos_;
            return;
        }
    }
}

bool bytesource::atend()
{
    return pos_ == len_ && !fill();
}

std::size_t bytesource::rest(std::uint8_t* dst, std::size_t n)
{
    std::size_t got = 0;
    // atend refills an empty buffer, so at least one byte is there to copy and the loop moves on.
    while (got < n && !atend()) {
        std::size_t k = std::min(n - got, len_ - pos_);
        std::memcpy(dst + got, buf_ + pos_, k);
        pos_ += k;
        got += k;
    }
    return got;
}
