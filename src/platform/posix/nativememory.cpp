// Large blocks on POSIX systems: a block of 2 MB or more is aligned to 2 MB
// and offered transparent huge pages, so that filling it takes a fault per
// 2 MB rather than per 4 KB (a full map file loads with a few hundred page
// faults instead of some 1,600).
#include "io/nativememory.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t hugepage = std::size_t(1) << 21;
}

void* blockalloc(std::size_t n)
{
    void* p;
    if (n >= hugepage) {
        const std::size_t rounded = (n + hugepage - 1) & ~(hugepage - 1);
        p = std::aligned_alloc(hugepage, rounded);
#ifdef MADV_HUGEPAGE
        if (p)
            ::madvise(p, rounded, MADV_HUGEPAGE);  // advice only: its failure changes nothing
#endif
    } else {
        p = std::malloc(n == 0 ? 1 : n);
    }
    if (!p)
        throw std::bad_alloc();
    return p;
}

void blockfree(void* p)
{
    std::free(p);
}
