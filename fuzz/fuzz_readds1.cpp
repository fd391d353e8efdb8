// Feeds arbitrary bytes to the reader. A summary read must accept and refuse
// what a whole read does; whatever loads must save, and load again to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ds1error.h"
#include "memfile.h"
#include "readds1.h"
#include "writeds1.h"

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
