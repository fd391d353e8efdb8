// Feeds arbitrary bytes to the JSON text form as `ds1tool build` takes
// them. Each input either builds a document, which saves, loads back, and
// dumps to text that builds the same file again; or it is refused with a
// ds1error whose message names the place ("map 3, row 7: ...") in readable
// UTF-8. Anything else (another exception, a crash, a leak, a hang) is a
// finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ds1json.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "memfile.h"
#include "wellformed.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

std::string dumped(const ds1t& ds1)
{
    std::string text;
    dumpjson(ds1, [&](std::string_view piece) { text += piece; });
    return text;
}

std::vector<std::uint8_t> saved(const ds1t& ds1, int fd)
{
    fill(fd, nullptr, 0);
    writeds1fd(ds1, fd);
    return contents(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int out = memfile("out");
    std::unique_ptr<ds1t> ds1;
    try {
        ds1 = buildjson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ds1error& e) {
        const std::string message = e.what();
        if (e.code() != ioerr::refused || message.find(": ") == std::string::npos)
            finding("a refusal without its place", message);
        if (!wellformedutf8(message))
            finding("a refusal that is not UTF-8", message);
        return 0;
    }
    // what ds1tool build saves loads back, and dumps to text that builds
    // the same file
    const std::vector<std::uint8_t> file = saved(*ds1, out);
    try {
        auto loaded = readds1fd(out);
        if (saved(*loaded, out) != file)
            finding("the saved file loads back different");
        const std::string text = dumped(*ds1);
        auto rebuilt = buildjson(text);
        if (saved(*rebuilt, out) != file)
            finding("the dump builds a different file");
        if (dumped(*rebuilt) != text)
            finding("the dump of the dump differs");
    } catch (const ds1error& e) {
        finding("a built document fails its round trip", e.what());
    }
    return 0;
}
