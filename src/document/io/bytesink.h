// Buffered writing of a map file (or of its bytes to memory), with the
// writer's errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/nativefile.h"

class bytesink {
public:
    bytesink(nativefile fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // Appends what it writes to memory, without a file.
    explicit bytesink(std::vector<std::uint8_t>& memory) : memory_(&memory) {}

    void byte(std::uint8_t b)
    {
        if (len_ == buffersize)
            flush();
        buf_[len_++] = b;
    }
    void bytes(const std::uint8_t* p, std::size_t n);
    void zerobytes(std::size_t n);
    // Room for n bytes (n at most the buffer size) to be filled by the caller.
    std::uint8_t* room(std::size_t n);
    // Everything buffered to the file; "Disk full" when it takes no more.
    void flush();

    static constexpr std::size_t buffersize = 1 << 16;

private:
    // All n bytes to the file; "Disk full" when it takes no more.
    void writeall(const std::uint8_t* p, std::size_t n);

    nativefile fd_ = nofile;
    std::string path_;
    std::vector<std::uint8_t>* memory_ = nullptr;
    std::size_t len_ = 0;
    std::uint8_t buf_[buffersize];
};
