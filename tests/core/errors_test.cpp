// The messages users see for failures.
#include <gtest/gtest.h>

#include "format/ds1error.h"

namespace {

TEST(Errors, TableMessages)
{
    // Codes 100 and 106 have texts of their own, while 32 gets the general wording with its number
    // put in.
    EXPECT_STREQ(ds1error(100).what(), "Read beyond end of file");
    EXPECT_STREQ(ds1error(106).what(), "Invalid numeric input");
    EXPECT_STREQ(ds1error(32).what(), "I/O error 32");
}

TEST(Errors, AFullStopFollowsALastCharacterThatSortsAfterIt)
{
    // In ASCII '/' (47) comes just after '.' (46) and gains a stop; '-' (45) and ')' (41) sort
    // before it and gain none, and an empty message stays empty.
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
