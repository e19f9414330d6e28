// How the C library hands out the program's large pixel buffers.
#pragma once

namespace vantrel {

// Makes every allocation of a megabyte or more a mapping of its own, given back to the system
// when it is freed. glibc otherwise raises that limit to the size of each large block freed, so
// after the first slide-show picture let go, frames and pictures come from the heap and their
// memory stays with the program when a picture goes. Does nothing where the C library is not
// glibc. Call once, before the first window is made.
void ReturnLargeBuffersWhenFreed();

}  // namespace vantrel
