#include "base/CompactHeap.h"

#include <malloc.h>

namespace {

// Blocks this large or larger are mapped on their own and unmapped when
// freed; a heap's free top beyond it is returned. Setting it fixes the
// thresholds that would otherwise grow.
constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

void UseCompactHeap()
{
    ::mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    ::mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
}

void ReleaseFreedMemory()
{
    ::malloc_trim(0);
}
