/*
 * Gathers small writes in a fixed buffer and passes them on in order to a file or a vector.
 * Nothing flushes on destruction, so the last write must be followed by flush or the buffered tail
 * is lost.
 */
#include "io/bytesink.h"

#include <cstring>

void bytesink::writeall(const std::uint8_t* p, std::size_t n)
{
    if (memory_)
        memory_->insert(memory_->end(), p, p + n);
    else
        filewrite(fd_, p, n, path_);
}

void bytesink::flush()
{
    writeall(buf_, len_);
    len_ = 0;
}

void bytesink::bytes(const std::uint8_t* p, std::size_t n)
{
    if (n >= buffersize) {
        // large runs go to the file as they are
        flush();
        writeall(p, n);
        return;
    }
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
    // The pointer returned is good until the next write or flush, which may reuse the buffer.
    if (buffersize - len_ < n)
        flush();
    std::uint8_t* p = buf_ + len_;
    len_ += n;
    return p;
}
