/*
 * Sends a standard stream to the Windows console as UTF-16 when its handle really is a console,
 * and leaves it alone when the handle is a file or a pipe. consoleoutput puts a consolebuffer into
 * the stream, then flushes and restores the former buffer at its end, so the stream must outlive
 * it. The buffer gathers UTF-8 and passes it on at a line end, at 4096 bytes or when flushed.
 */
#include "console.h"

#include <windows.h>

#include <string>

#include "utf16.h"

namespace {

// Collects UTF-8 and hands whole characters to WriteConsoleW.
class consolebuffer : public std::streambuf {
public:
    explicit consolebuffer(HANDLE console) : console_(console) {}
    ~consolebuffer() override { sync(); }

protected:
    // The buffer sets up no put area, so every character written singly arrives here.
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof()) {
            pending_ += char(c);
            if (c == '\n' || pending_.size() >= 4096)
                sync();
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        pending_.append(s, std::size_t(n));
        if (pending_.find('\n') != std::string::npos || pending_.size() >= 4096)
            sync();
        return n;
    }

    int sync() override
    {
        // a character cut at the end of what is pending waits for the rest
        std::size_t whole = pending_.size(), back = 0;
        while (back < 3 && back < whole && (std::uint8_t(pending_[whole - 1 - back]) & 0xC0) == 0x80)
            ++back;
        // For a euro sign cut after E2 82, back is 1 and the lead E2 asks for 3 bytes; only 2 are
        // there, so both stay pending until AC arrives.
        if (back < whole) {
            std::uint8_t lead = std::uint8_t(pending_[whole - 1 - back]);
            std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (length > back + 1)
                whole -= back + 1;
        }
        std::wstring text = towide(pending_.substr(0, whole));
        pending_.erase(0, whole);
        const wchar_t* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            DWORD done = 0;
            if (!::WriteConsoleW(console_, p, DWORD(left), &done, nullptr) || done == 0)
                return -1;
            p += done;
            left -= done;
        }
        return 0;
    }

private:
    HANDLE console_;
    std::string pending_;
};

}  // namespace

consoleoutput::consoleoutput(unsigned long which, std::ostream& stream) : stream_(stream)
{
    HANDLE h = ::GetStdHandle(which);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE || !::GetConsoleMode(h, &mode))
        return;
    buffer_ = std::make_unique<consolebuffer>(h);
    previous_ = stream_.rdbuf(buffer_.get());
}

consoleoutput::~consoleoutput()
{
    if (buffer_) {
        stream_.flush();
        stream_.rdbuf(previous_);
    }
}
