// What a failed Windows call's error code tells the user.
#include <gtest/gtest.h>

#include "lasterror.h"

namespace {

TEST(Win32Errors, WindowsCodesBecomeTheMessageOfTheirCode)
{
    // In the rows where err and code differ, the switch in lasterror.cpp moves a Windows code onto
    // one of the program's own numbers: 112 gives code 101. Windows' own 100 and 101 coincide with
    // such numbers and must still come out as plain I/O errors, not with a message from the table.
    struct {
        unsigned long err;
        int code;
        const char* message;
    } cases[] = {
        {2, 2, "File not found"},
        {3, 3, "Invalid filename"},
        {4, 4, "Too many open files"},
        {5, 5, "File access denied"},
        {39, 101, "Disk full"},             // ERROR_HANDLE_DISK_FULL
        {112, 101, "Disk full"},            // ERROR_DISK_FULL
        {206, 1003, "File name too long"},  // ERROR_FILENAME_EXCED_RANGE
        {32, 32, "I/O error 32"},           // ERROR_SHARING_VIOLATION
        {33, 33, "I/O error 33"},           // ERROR_LOCK_VIOLATION
        {100, 100, "I/O error 100"},
        {101, 101, "I/O error 101"},
        {123, 123, "I/O error 123"},  // ERROR_INVALID_NAME
        {1175, 1175, "I/O error 1175"},
    };
    for (const auto& c : cases) {
        ds1error e = lasterror(c.err);
        EXPECT_EQ(e.code(), c.code) << c.err;
        EXPECT_STREQ(e.what(), c.message) << c.err;
        // The Windows code survives the translation, so 39 and 112 can still be told apart
        // although both have code 101.
        EXPECT_EQ(e.systemerror(), int(c.err));
    }
}

}  // namespace
