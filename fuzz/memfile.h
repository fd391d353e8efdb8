// Files in memory for the fuzz targets: the reader and the writer work on
// open files, and these never touch a disk.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

inline int memfile(const char* name)
{
    int fd = ::memfd_create(name, 0);
    if (fd < 0)
        std::abort();
    return fd;
}

// Replaces the file's contents with size bytes from data, and rewinds.
inline void fill(int fd, const std::uint8_t* data, std::size_t size)
{
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        std::abort();
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            std::abort();
        data += n;
        size -= std::size_t(n);
    }
    ::lseek(fd, 0, SEEK_SET);
}

// The whole file; rewinds.
inline std::vector<std::uint8_t> contents(int fd)
{
    std::vector<std::uint8_t> out(std::size_t(::lseek(fd, 0, SEEK_END)));
    if (::pread(fd, out.data(), out.size(), 0) != ssize_t(out.size()))
        std::abort();
    ::lseek(fd, 0, SEEK_SET);
    return out;
}
