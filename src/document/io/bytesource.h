// Buffered reading of a map file (or of its bytes in memory), with the
// reader's errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/nativefile.h"

class bytesource {
public:
    bytesource(nativefile fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // The size bytes from data on, as a file that holds them.
    bytesource(const std::uint8_t* data, std::size_t size) : inmemory_(true), memory_(data), memoryleft_(size) {}

    // One byte; "Read beyond end of file" when there is none.
    std::uint8_t byte();
    // Reads n bytes and discards them.
    void skipbytes(std::size_t n);
    // Exactly n bytes into dst; "Read beyond end of file" when fewer remain.
    // Large reads go straight from the file into dst.
    void read(std::uint8_t* dst, std::size_t n);
    // Appends bytes up to the next zero byte to s and consumes the zero.
    void zeroended(std::string& s);
    // Whether the file has no more bytes.
    bool atend();
    // Appends the remaining bytes to out until it holds limit bytes; tells
    // whether the file ended by then.
    bool rest(std::vector<std::uint8_t>& out, std::size_t limit);
    // Discards up to limit of the remaining bytes; tells whether the file
    // ended by then.
    bool skiprest(std::size_t limit);
    // How many bytes remain, where the file tells (a regular file); 0 when
    // it cannot tell, or none remain.
    std::size_t left() const { return len_ - pos_ + unread(); }

    static constexpr std::size_t buffersize = 1 << 16;

private:
    bool fill();
    // Up to n bytes from the file; 0 at its end.
    std::size_t readsome(std::uint8_t* dst, std::size_t n);
    // How many bytes the file holds past what was read from it, where it can tell.
    std::size_t unread() const;

    nativefile fd_ = nofile;
    std::string path_;
    bool inmemory_ = false;  // no file: the bytes in memory still to read
    const std::uint8_t* memory_ = nullptr;
    std::size_t memoryleft_ = 0;
    std::size_t pos_ = 0, len_ = 0;
    std::uint8_t buf_[buffersize];
};
