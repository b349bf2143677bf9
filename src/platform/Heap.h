#pragma once

namespace Heap {

// The desk's lists build and let go of thousands of rows at each search. Called once at the
// start of a program, it keeps freed memory with the program for the next list rather than
// handing it back to the system and faulting it in again a moment later.
void keepFreedMemory();

} // namespace Heap
