// The processors of the affinity mask, as sched_setaffinity(2) sets it.
#include <gtest/gtest.h>

#include <sched.h>

#include "io/nativeprocessors.h"

// Compares usableprocessors with the mask the process starts with, then with a mask of one
// processor, and puts the first mask back for later tests.
TEST(PosixProcessors, TheAffinityMaskCounts)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usableprocessors(), CPU_COUNT(&all));
    int first = 0;
    // Processor 0 may lie outside the mask.
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableprocessors(), 1);
    ::sched_setaffinity(0, sizeof all, &all);
}
