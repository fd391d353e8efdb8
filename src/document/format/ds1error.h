// The one error type of file work: a code and the message the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace ioerr {
constexpr int filenotfound = 2;
constexpr int invalidfilename = 3;
constexpr int toomanyfiles = 4;
constexpr int accessdenied = 5;
constexpr int readbeyondeof = 100;
constexpr int diskfull = 101;
constexpr int invalidnumeric = 106;
constexpr int refused = 1000;      // a file beyond the document's capacity
constexpr int unexpected = 1001;   // an error the program did not foresee
constexpr int badvalue = 1002;     // a value that a field of the document cannot take (fields.h)
constexpr int nametoolong = 1003;  // a path longer than the system takes
constexpr int brokenpipe = 1004;   // output whose reader has gone
}  // namespace ioerr

class ds1error : public std::runtime_error {
public:
    explicit ds1error(int code);                     // the message for the code
    ds1error(int code, const std::string& message);  // a message of its own
    int code() const noexcept { return code_; }

    // The system's own number for the error where a call of the system
    // failed (errno on POSIX systems, GetLastError's code on Windows); 0
    // where the program's own check refused ("Read beyond end of file").
    int systemerror() const noexcept { return systemerror_; }
    // This error, as made by a failed call of the system that gave err.
    ds1error& causedby(int err) noexcept
    {
        systemerror_ = err;
        return *this;
    }

private:
    int code_;
    int systemerror_ = 0;
};

// The exception being handled, whatever it is, as a ds1error: a ds1error as
// it is, another exception with its message (code unexpected), "Out of
// memory" or "Unexpected error". Only inside a catch block.
ds1error currenterror();

// "File not found", "Disk full", ..., "I/O error N".
std::string ioerrormessage(int code);

// What the user is shown: the message, with "." appended when its last
// character sorts after ".".
std::string errortext(const std::string& message);
