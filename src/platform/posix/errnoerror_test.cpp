// What a failed POSIX call's errno tells the user.
#include <gtest/gtest.h>

#include <cerrno>

#include "errnoerror.h"
#include "io/fileerror.h"
#include "tempdir.h"

namespace {

// Feeds a table of errno values and paths to errnoerror and compares the code, message text and
// kept errno of each result, then checks an error built with no system call behind it.
TEST(PosixErrors, ErrnoBecomesTheMessageOfItsCode)
{
    tempdir dir;
    // Neither file is created, and neither is the folder "missing": ENOENT gives 2 for the first
    // path, whose folder exists, and 3 for the second.
    const std::string infolder = dir / "x.ds1", nofolder = dir / "missing/x.ds1";
    struct {
        int err;
        std::string path;
        int code;
        const char* message;
    } cases[] = {
        {ENOENT, infolder, 2, "File not found"},      {ENOENT, nofolder, 3, "Invalid filename"},
        {ENOTDIR, infolder, 3, "Invalid filename"},   {ENAMETOOLONG, infolder, 1003, "File name too long"},
        {EMFILE, infolder, 4, "Too many open files"}, {ENFILE, infolder, 4, "Too many open files"},
        {EACCES, infolder, 5, "File access denied"},  {EPERM, infolder, 5, "File access denied"},
        {EROFS, infolder, 5, "File access denied"},   {EISDIR, infolder, 5, "File access denied"},
        {ETXTBSY, infolder, 5, "File access denied"}, {ENOSPC, infolder, 101, "Disk full"},
        {EDQUOT, infolder, 101, "Disk full"},         {EFBIG, infolder, 101, "Disk full"},
        {EIO, infolder, EIO, "I/O error 5"},          {ESRCH, infolder, ESRCH, "I/O error 3"},
        {ELOOP, infolder, ELOOP, "I/O error 40"},
    };
    for (const auto& c : cases) {
        ds1error e = errnoerror(c.err, c.path);
        EXPECT_EQ(e.code(), c.code) << c.err;
        // The code alone can't tell EIO from EACCES, since both give 5; the text does.
        EXPECT_STREQ(e.what(), c.message) << c.err;
        // Several errnos share one code, as EACCES and EROFS share 5, so the original number must
        // survive separately.
        EXPECT_EQ(e.systemerror(), c.err);
        // kept as the error names its file
        EXPECT_EQ(fileerror(c.path, e).systemerror(), c.err);
    }
    EXPECT_EQ(ds1error(ioerr::readbeyondeof).systemerror(), 0);
}

}  // namespace
