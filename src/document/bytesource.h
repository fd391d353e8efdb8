// Buffered reading of a map file, with the reader's errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class bytesource {
public:
    bytesource(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    // One byte; "Read beyond end of file" when there is none.
    std::uint8_t byte();
    // Reads n bytes and discards them.
    void skipbytes(std::size_t n);
    // n bytes (n at most the buffer size), pointing into the buffer or into
    // scratch; valid until the next call.
    const std::uint8_t* take(std::size_t n, std::uint8_t* scratch);
    // Appends bytes up to the next zero byte to s and consumes the zero.
    void zeroended(std::string& s);
    // Whether the file has no more bytes.
    bool atend();
    // Up to n of the remaining bytes into dst; returns how many.
    std::size_t rest(std::uint8_t* dst, std::size_t n);

    static constexpr std::size_t buffersize = 1 << 16;

private:
    bool fill();

    int fd_;
    std::string path_;
    std::size_t pos_ = 0, len_ = 0;
    std::uint8_t buf_[buffersize];
};
