#include "platform/qt/large_buffers.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantrel {

void ReturnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
  // Smaller blocks stay on the heap: they come and go by the thousand (text, events), and a
  // mapping each would cost a system call each.
  constexpr int kLargeBlock = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace vantrel
