#pragma once
// Memory the program freed, given back to the system rather than kept in the
// heaps: the peak a build needs is what it holds, not what its threads once
// held.

namespace memory {

// The threads share at most one heap a processor besides the first: each
// heap keeps the top of what it freed, so that their number, not the
// threads', bounds what is kept.
void limitHeaps(unsigned processors);
// The free memory of every heap, the threads' too, given back now.
void giveBackFreeMemory();

} // namespace memory
