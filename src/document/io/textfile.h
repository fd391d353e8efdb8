// Whole text files in and out, with the file named in their errors.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Receives text in pieces.
using textsink = std::function<void(std::string_view)>;

// The bytes of a whole file in one block, which on systems with huge pages
// fills with few page faults (a full map's JSON text is some 13 MB).
class textblock {
public:
    explicit textblock(std::size_t capacity);
    ~textblock();
    textblock(textblock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(other.size_), capacity_(other.capacity_)
    {
    }
    textblock& operator=(const textblock&) = delete;

    std::string_view view() const { return {data_, size_}; }

private:
    friend textblock readtext(const std::string& file, std::size_t most);
    char* data_;
    std::size_t size_ = 0, capacity_;
};

// The whole of file, read as a map file is, with the same errors; standard
// input, to its end, when file is empty. No more than most + 1 bytes are
// read, whatever the file, pipe or device holds: a longer text comes back
// as its first most + 1 bytes, which its reader refuses as too long.
textblock readtext(const std::string& file, std::size_t most);

// file (standard input when file is empty) from its start to its end, given
// to take in pieces of up to 64 KiB as they are read, so that no more than
// one piece is held; take throws to stop reading. The errors of readtext.
void readpieces(const std::string& file, const textsink& take);

// The name that errors give the file that readtext reads: file itself, or
// "standard input".
std::string inputname(const std::string& file);

// Writes the text that write gives its sink to file like Save (through a
// temporary file), or to standard output when file is empty.
void writetext(const std::string& file, const std::function<void(const textsink&)>& write);

// Writes out what the program has given standard output (std::cout) so far;
// when any of it was not stored, the fileerror "standard output": "Disk
// full", as for a file that takes no more.
void flushoutput();
