// The processors of the process's affinity mask: sched_getaffinity(2).
#include "io/nativeprocessors.h"

#include <sched.h>
#include <unistd.h>

int usableprocessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}
