#pragma once
// Memory the program freed, given back to the system rather than kept in the
// heaps: the peak a build needs is what it holds, not what its threads once
// held.

namespace memory {

// From now on every freed block of 128 KB or more goes back at once (the C
// library otherwise raises that threshold to the largest block it saw freed,
// a few megabytes in a build, and the blocks below it, freed in the heaps of
// threads that are gone, stay resident), and the threads share at most one
// heap a processor besides the first: each heap keeps some of what it freed,
// so that their number, not the threads', bounds it.
void limitHeaps(unsigned processors);
// The free memory of every heap, the threads' too, given back now.
void giveBackFreeMemory();

} // namespace memory
