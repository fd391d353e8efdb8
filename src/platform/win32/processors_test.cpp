// The processors of the affinity mask, as SetProcessAffinityMask sets it.
#include <gtest/gtest.h>

#include <windows.h>

#include <bit>
#include <cstdint>

#include "io/nativeprocessors.h"

TEST(Win32Processors, TheAffinityMaskCounts)
{
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system));
    EXPECT_EQ(usableprocessors(), std::popcount(static_cast<std::uintptr_t>(process)));
    // Keeps the lowest set bit: for 1100 in binary, ~process + 1 ends in 0100, and the two share
    // only 0100.
    const DWORD_PTR first = process & (~process + 1);
    if (!::SetProcessAffinityMask(::GetCurrentProcess(), first))
        GTEST_SKIP() << "the affinity mask cannot be set here";
    // An EXPECT goes on after a failure, so the old mask is put back below either way.
    EXPECT_EQ(usableprocessors(), 1);
    ::SetProcessAffinityMask(::GetCurrentProcess(), process);
}
