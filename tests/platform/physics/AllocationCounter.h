#pragma once
// Counts the heap allocations of this test binary (operator new is replaced in
// AllocationCounter.cpp, and so is the collision library's allocation hook), so a test can check
// that a stretch of frames allocates nothing.
namespace sg::test {
long long HeapAllocations();
}
