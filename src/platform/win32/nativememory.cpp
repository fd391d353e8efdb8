// Large blocks on Windows: plain heap memory (large pages need a privilege
// that ordinary users lack).
#include "io/nativememory.h"

#include <cstdlib>
#include <new>

void* blockalloc(std::size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void blockfree(void* p)
{
    std::free(p);
}
