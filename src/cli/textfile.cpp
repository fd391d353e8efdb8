/*
 * Reads a whole file into a string, and passes text piece by piece to a file or to standard output
 * through the same kind of sink.
 */
#include "textfile.h"

#include <iostream>

#include "fileerror.h"
#include "filehandle.h"
#include "nativefile.h"
#include "replacefile.h"

std::string readtext(const std::string& file)
{
    return onfile(file, [&] {
        filehandle f(fileopenread(file));
        std::string text(fileleft(f.get()), '\0');
        std::size_t got = 0;
        for (;;) {
            // A full buffer grows even at the end of the file, since only a read with room left
            // can return 0 for the end. A file of 100 bytes grows it to 65636, and it is cut back
            // to 100 below.
            if (got == text.size())
                text.resize(text.size() + 65536);
            const std::size_t n = fileread(f.get(), reinterpret_cast<std::uint8_t*>(text.data()) + got,
                                           text.size() - got, file);
            if (n == 0)
                break;
            got += n;
        }
        text.resize(got);
        return text;
    });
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
    // Flushed before the test, as buffered text may fail only when it is really written.
    std::cout.flush();
    // a write that stores fewer bytes than asked is "Disk full", as for a file
    if (!std::cout)
        throw fileerror("standard output", ds1error(ioerr::diskfull));
}
