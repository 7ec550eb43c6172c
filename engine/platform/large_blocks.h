// How the C library's allocator treats big blocks (pictures, frames).
#pragma once

namespace engine {

// From now on every block of 128 KiB or more is mapped on its own and handed
// back to the system the moment it is freed. glibc otherwise raises that
// threshold after the first big block is freed, and then keeps the room of
// every screen's pictures once they are given back: tens of megabytes held
// for nothing. A program calls it once at its start; where the allocator is
// not glibc's it does nothing.
void returnLargeBlocksWhenFreed();

}  // namespace engine
