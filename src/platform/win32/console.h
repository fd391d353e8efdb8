// Text for a console window: UTF-8 from the program, UTF-16 to the console.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>

// While it lives, stream goes to the console through WriteConsoleW when the
// standard handle which (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) is a console;
// otherwise stream is left as it is and writes the UTF-8 bytes unchanged.
class consoleoutput {
public:
    consoleoutput(unsigned long which, std::ostream& stream);
    ~consoleoutput();
    consoleoutput(const consoleoutput&) = delete;
    consoleoutput& operator=(const consoleoutput&) = delete;

private:
    std::ostream& stream_;
    std::unique_ptr<std::streambuf> buffer_;
    std::streambuf* previous_ = nullptr;
};
