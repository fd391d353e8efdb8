// Feeds arbitrary bytes to the reader. A summary read must accept and refuse
// what a whole read does; whatever loads must save, and load again to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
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
    std::string summary;
    try {
        readds1fd(in, ds1keep::summary);
    } catch (const ds1error& e) {
        summary = e.what();
    }
    ::lseek(in, 0, SEEK_SET);
    std::unique_ptr<ds1t> ds1;
    try {
        ds1 = readds1fd(in);
    } catch (const ds1error& e) {
        if (summary != e.what())
            std::abort();
        return 0;
    }
    if (!summary.empty())
        std::abort();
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
