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

// From now on every thread allocates from the one main arena. glibc otherwise
// gives every thread that allocates (the picture and sound decoders, the
// software device's smoothing helpers, SDL's) an arena of its own with 64 MiB
// of address space reserved: 339 MB of address space for 52 MB in use, so
// that under an address-space limit of 150 to 250 MB some allocation fails
// wherever it happens to be. Even one second arena left a whole play within
// a few MB of a 200 MB limit; big blocks are mapped on their own anyway.
void shareOneAllocatorArena();

}  // namespace engine
