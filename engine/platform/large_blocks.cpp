#include "engine/platform/large_blocks.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  constexpr int kLargeBlockBytes = 128 * 1024;
  // A fixed threshold also stops glibc from moving it.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void shareOneAllocatorArena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace engine
