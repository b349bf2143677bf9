#include "Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Heap {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Up to 128 MiB of free memory at the top of the heap stays; blocks below 32 MiB come from the
    // heap, so a long list's memory is used again by the next one.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

} // namespace Heap
