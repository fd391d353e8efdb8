/*
 * Serves reads from one buffer that is refilled from a file or from a block of memory, with
 * readsome hiding which it is. The bytes from pos_ to len_ are read but not yet consumed, and
 * every method takes those first, so calls can be mixed freely. Big reads bypass the buffer once
 * it is empty.
 */
#include "io/bytesource.h"

#include <algorithm>
#include <cstring>

#include "format/ds1error.h"

std::size_t bytesource::readsome(std::uint8_t* dst, std::size_t n)
{
    if (!inmemory_)
        return fileread(fd_, dst, n, path_);
    n = std::min(n, memoryleft_);
    // An empty source may have a null pointer, which memcpy must not get even for zero bytes.
    if (n)
        std::memcpy(dst, memory_, n);
    memory_ += n;
    memoryleft_ -= n;
    return n;
}

std::size_t bytesource::unread() const
{
    return inmemory_ ? memoryleft_ : fileleft(fd_);
}

// Overwrites the buffer, so it is called only when pos_ has reached len_. At the end of the input
// both become 0, which still reads as empty.
bool bytesource::fill()
{
    pos_ = 0;
    len_ = readsome(buf_, buffersize);
    return len_ > 0;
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

void bytesource::read(std::uint8_t* dst, std::size_t n)
{
    std::size_t k = std::min(n, len_ - pos_);
    std::memcpy(dst, buf_ + pos_, k);
    pos_ += k;
    dst += k;
    n -= k;
    // The buffer is used up whenever bytes are still wanted here, so reading straight into dst
    // keeps the order. One read may give less than asked, hence the loop.
    while (n >= buffersize) {
        std::size_t got = readsome(dst, n);
        if (got == 0)
            throw ds1error(ioerr::readbeyondeof);
        dst += got;
        n -= got;
    }
    while (n > 0) {
        if (!fill())
            throw ds1error(ioerr::readbeyondeof);
        k = std::min(n, len_);
        std::memcpy(dst, buf_, k);
        pos_ = k;
        dst += k;
        n -= k;
    }
}

void bytesource::zeroended(std::string& s)
{
    for (;;) {
        if (pos_ == len_ && !fill())
            throw ds1error(ioerr::readbeyondeof);
        // A string may run over several buffers: without a zero in this one, all of it is appended
        // and the search goes on in the next.
        const void* zero = std::memchr(buf_ + pos_, 0, len_ - pos_);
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
    // May read ahead to find out, but consumes nothing: the bytes found stay for the next read.
    return pos_ == len_ && !fill();
}

bool bytesource::rest(std::vector<std::uint8_t>& out, std::size_t limit)
{
    // room for all that a regular file still holds, so that it is read in one go
    out.reserve(std::min(limit, out.size() + (len_ - pos_) + unread()));
    while (out.size() < limit) {
        if (pos_ < len_) {
            std::size_t k = std::min(limit - out.size(), len_ - pos_);
            out.insert(out.end(), buf_ + pos_, buf_ + pos_ + k);
            pos_ += k;
            continue;
        }
        std::size_t room = out.capacity() - out.size();
        // With little spare capacity the bytes go through the buffer, and insert grows the vector;
        // otherwise they are read directly into it.
        if (room < buffersize) {
            if (!fill())
                return true;
            continue;
        }
        const std::size_t had = out.size();
        out.resize(had + std::min(room, limit - had));
        const std::size_t got = readsome(out.data() + had, out.size() - had);
        // Cuts off the part that the read did not fill, so out holds only real bytes.
        out.resize(had + got);
        if (got == 0)
            return true;
    }
    // The limit is reached, so one look further tells whether the file ended exactly there.
    return atend();
}

bool bytesource::skiprest(std::size_t limit)
{
    for (;;) {
        const std::size_t k = std::min(limit, len_ - pos_);
        pos_ += k;
        limit -= k;
        if (limit == 0)
            return atend();
        if (!fill())
            return true;
    }
}
