#include "textfile.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "fileerror.h"
#include "replacefile.h"

namespace {

// Why file cannot be read, in the reader's terms.
ds1error openerror(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    if (!fs::exists(path, ec)) {
        fs::path folder = path.parent_path();
        return ds1error(fs::is_directory(folder.empty() ? "." : folder, ec) ? ioerr::filenotfound
                                                                             : ioerr::invalidfilename);
    }
    return ds1error(ioerr::accessdenied);
}

}  // namespace

std::ifstream opentext(const std::string& file)
{
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec))
        throw fileerror(file, openerror(file));
    return in;
}

void writetext(const std::string& file, const std::function<void(const textsink&)>& write)
{
    if (!file.empty()) {
        onfile(file, [&] {
            replacefile(file, [&](bytesink& out) {
                write([&](std::string_view text) {
                    out.bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
                });
            });
        });
        return;
    }
    write([](std::string_view text) { std::cout.write(text.data(), std::streamsize(text.size())); });
    std::cout.flush();
    // a write that stores fewer bytes than asked is "Disk full", as for a file
    if (!std::cout)
        throw fileerror("standard output", ds1error(ioerr::diskfull));
}
