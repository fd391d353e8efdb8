// The processors of the process's affinity mask: GetProcessAffinityMask.
#include "io/nativeprocessors.h"

#include <windows.h>

#include <bit>
#include <cstdint>

int usableprocessors()
{
    DWORD_PTR process = 0, system = 0;
    // A zero mask, which a process with threads in several processor groups can get, counts
    // nothing, so the system's number is taken instead.
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process)
        return std::popcount(static_cast<std::uintptr_t>(process));
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? int(info.dwNumberOfProcessors) : 1;
}
