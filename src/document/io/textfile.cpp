#include "io/textfile.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "io/fileerror.h"
#include "io/filehandle.h"
#include "io/nativefile.h"
#include "io/nativememory.h"
#include "io/replacefile.h"

textblock::textblock(std::size_t capacity) : data_(static_cast<char*>(blockalloc(capacity))), capacity_(capacity) {}

textblock::~textblock()
{
    blockfree(data_);
}

std::string inputname(const std::string& file)
{
    return file.empty() ? "standard input" : file;
}

textblock readtext(const std::string& file, std::size_t most)
{
    const std::string name = inputname(file);
    // standard input is read, but not closed
    filehandle opened(file.empty() ? nofile : onfile(file, [&] { return fileopenread(file); }));
    const nativefile f = file.empty() ? standardinput() : opened.get();
    // room for what a regular file holds and one byte more to see its end,
    // else for all that may be read (memory that is given pages only as it
    // is filled)
    const std::size_t room = most + 1, left = fileleft(f);
    textblock text(left ? std::min(left, most) + 1 : room);
    for (;;) {
        if (text.size_ == room)
            return text;
        if (text.size_ == text.capacity_) {
            // a pipe or a growing file: all the room there may be, at once
            textblock more(room);
            std::memcpy(more.data_, text.data_, text.size_);
            std::swap(text.data_, more.data_);
            text.capacity_ = more.capacity_;
        }
        const std::size_t n = onfile(name, [&] {
            return fileread(f, reinterpret_cast<std::uint8_t*>(text.data_) + text.size_, text.capacity_ - text.size_,
                            name);
        });
        if (n == 0)
            return text;
        text.size_ += n;
    }
}

void readpieces(const std::string& file, const textsink& take)
{
    const std::string name = inputname(file);
    filehandle opened(file.empty() ? nofile : onfile(file, [&] { return fileopenread(file); }));
    const nativefile f = file.empty() ? standardinput() : opened.get();
    std::vector<std::uint8_t> piece(std::size_t{64} * 1024);
    for (;;) {
        const std::size_t n = onfile(name, [&] { return fileread(f, piece.data(), piece.size(), name); });
        if (n == 0)
            return;
        take(std::string_view(reinterpret_cast<const char*>(piece.data()), n));
    }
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
    flushoutput();
}

void flushoutput()
{
    std::cout.flush();
    // a write that stores fewer bytes than asked is "Disk full", as for a file
    if (!std::cout)
        throw fileerror("standard output", ds1error(ioerr::diskfull));
}
