// What the fault tests of every platform share: the writers, the message of
// a failure, and the names a failure left behind.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ds1builder.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "tempdir.h"

inline std::string messageof(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ds1error& e) {
        return e.what();
    }
    return "no error";
}

// A loaded document with endbytes bytes of end part.
inline std::unique_ptr<ds1t> document(std::size_t endbytes)
{
    ds1builder b;
    b.endpart = bytes(endbytes, 0x33);
    tempdir dir;
    writefile(dir / "doc.ds1", b.build());
    return readds1(dir / "doc.ds1");
}

// Everything that writes a whole file: Save and the two exports.
struct writer {
    const char* name;
    void (*write)(const ds1t&, const std::string&);
};
inline const writer writers[] = {
    {"save", writeds1},
    {"raw export", exportraw},
    {"filtered export", exportfiltered},
};

// Every writer's bytes for doc, each written to a file of its own.
inline std::vector<bytes> expectedbytes(const ds1t& doc)
{
    tempdir dir;
    std::vector<bytes> expected;
    for (const auto& w : writers) {
        w.write(doc, dir / "expected");
        expected.push_back(readfile(dir / "expected"));
    }
    return expected;
}

// Names in dir besides the ones given.
inline std::vector<std::string> others(const std::filesystem::path& dir, std::vector<std::string> known)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            found.push_back(name);
    }
    return found;
}
