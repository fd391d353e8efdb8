// The messages users see for failures.
#include <gtest/gtest.h>

#include <cerrno>

#include "ds1error.h"
#include "tempdir.h"

namespace {

TEST(Errors, ErrnoBecomesTheMessageOfItsCode)
{
    tempdir dir;
    const std::string infolder = dir / "x.ds1", nofolder = dir / "missing/x.ds1";
    struct {
        int err;
        std::string path;
        int code;
        const char* message;
    } cases[] = {
        {ENOENT, infolder, 2, "File not found"},
        {ENOENT, nofolder, 3, "Invalid filename"},
        {ENOTDIR, infolder, 3, "Invalid filename"},
        {ENAMETOOLONG, infolder, 3, "Invalid filename"},
        {EMFILE, infolder, 4, "Too many open files"},
        {ENFILE, infolder, 4, "Too many open files"},
        {EACCES, infolder, 5, "File access denied"},
        {EPERM, infolder, 5, "File access denied"},
        {EROFS, infolder, 5, "File access denied"},
        {EISDIR, infolder, 5, "File access denied"},
        {ETXTBSY, infolder, 5, "File access denied"},
        {ENOSPC, infolder, 101, "Disk full"},
        {EDQUOT, infolder, 101, "Disk full"},
        {EFBIG, infolder, 101, "Disk full"},
        {EIO, infolder, EIO, "I/O error 5"},
        {ESRCH, infolder, ESRCH, "I/O error 3"},
        {ELOOP, infolder, ELOOP, "I/O error 40"},
    };
    for (const auto& c : cases) {
        ds1error e = errnoerror(c.err, c.path);
        EXPECT_EQ(e.code(), c.code) << c.err;
        EXPECT_STREQ(e.what(), c.message) << c.err;
    }
}

TEST(Errors, TableMessages)
{
    EXPECT_STREQ(ds1error(100).what(), "Read beyond end of file");
    EXPECT_STREQ(ds1error(106).what(), "Invalid numeric input");
    EXPECT_STREQ(ds1error(32).what(), "I/O error 32");
}

TEST(Errors, AFullStopFollowsALastCharacterThatSortsAfterIt)
{
    struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Disk full", "Disk full."},
        {"I/O error 32", "I/O error 32."},
        {"Too many maps: 21 (at most 20)", "Too many maps: 21 (at most 20)"},
        {"ends in a stop.", "ends in a stop."},
        {"ends in a dash-", "ends in a dash-"},
        {"ends in a slash/", "ends in a slash/."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errortext(c.message), c.shown);
}

}  // namespace
