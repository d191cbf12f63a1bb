// Counts the C++ heap allocations of the test program, so that a test can
// show that a piece of work allocates nothing. Every operator new of the
// program goes through the counter; it forwards to malloc.
#pragma once

#include <cstddef>

// The number of operator new calls since the program started.
size_t AllocationCount();
