/*
 * Overwrites an open file while holding its old content in memory for putting it back. saveinplace
 * reads everything first, then rewrites; on failure the same rewrite routine writes the old bytes.
 * Memory for the whole old file is therefore needed before anything is changed.
 */
#include "io/inplacesave.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "format/ds1error.h"

namespace {

std::vector<std::uint8_t> readall(nativefile f, const std::string& path)
{
    filerewind(f, path);
    // The extra byte leaves room for the read that finds the end, and keeps the size above 0, so
    // doubling works when the length is unknown.
    std::vector<std::uint8_t> old(fileleft(f) + 1);
    std::size_t len = 0;
    for (;;) {
        if (len == old.size())
            old.resize(2 * old.size());
        std::size_t got = fileread(f, old.data() + len, old.size() - len, path);
        if (got == 0)
            break;
        len += got;
    }
    old.resize(len);
    return old;
}

// Everything from f's start through write; f ends where the writing ended.
void rewrite(nativefile f, const std::string& path, const std::function<void(bytesink&)>& write)
{
    filerewind(f, path);
    auto out = std::make_unique<bytesink>(f, path);
    write(*out);
    out->flush();
    // Cutting must follow the flush, when the position is at the new end; a shorter file would
    // otherwise keep an old tail.
    fileend(f, path);
    filesync(f, path);
}

// Reports failure as false instead of throwing, so the first error is not replaced by a second.
bool restore(nativefile f, const std::string& path, const std::vector<std::uint8_t>& old)
{
    try {
        rewrite(f, path, [&](bytesink& out) { out.bytes(old.data(), old.size()); });
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

ds1error notrestored(const ds1error& first)
{
    return ds1error(first.code(), errortext(first.what()) + " The old file could not be restored");
}

void saveinplace(nativefile f, const std::string& path, const std::function<void(bytesink&)>& write)
{
    const std::vector<std::uint8_t> old = readall(f, path);
    try {
        rewrite(f, path, write);
    } catch (const ds1error& first) {
        if (!restore(f, path, old))
            throw notrestored(first);
        throw;
    } catch (...) {
        // An error of another type passes on unchanged, whether or not the old bytes could be put
        // back.
        restore(f, path, old);
        throw;
    }
}
