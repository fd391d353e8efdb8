// Memory for a large block that is filled at once, such as a loaded map's
// cells. Each platform implements it in its own folder under src/platform/.
#pragma once

#include <cstddef>

// n bytes, uninitialised; std::bad_alloc when there is no room.
void* blockalloc(std::size_t n);
// Gives back what blockalloc gave; nullptr is allowed.
void blockfree(void* p);
