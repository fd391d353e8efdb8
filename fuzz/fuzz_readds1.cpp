// Feeds arbitrary bytes to the reader. Whatever loads must save, and load
// again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "ds1error.h"
#include "readds1.h"
#include "writeds1.h"

namespace {

int memfile(const char* name)
{
    int fd = ::memfd_create(name, 0);
    if (fd < 0)
        std::abort();
    return fd;
}

void fill(int fd, const std::uint8_t* data, std::size_t size)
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

std::vector<std::uint8_t> contents(int fd)
{
    std::vector<std::uint8_t> out(std::size_t(::lseek(fd, 0, SEEK_END)));
    if (::pread(fd, out.data(), out.size(), 0) != ssize_t(out.size()))
        std::abort();
    ::lseek(fd, 0, SEEK_SET);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int in = memfile("in"), saved = memfile("saved");
    fill(in, data, size);
    std::unique_ptr<ds1t> ds1;
    try {
        ds1 = readds1fd(in);
    } catch (const ds1error&) {
        return 0;
    }
    fill(saved, nullptr, 0);
    writeds1fd(*ds1, saved);
    std::vector<std::uint8_t> first = contents(saved);
    auto again = readds1fd(saved);  // must load
    fill(saved, nullptr, 0);
    writeds1fd(*again, saved);
    if (contents(saved) != first)
        std::abort();
    return 0;
}
