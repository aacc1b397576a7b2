#pragma once
// How much memory the program could still have: free RAM plus free swap.
#include <cstdint>

namespace platform {

enum class HeapState { InOrder, Empty, Corrupt };

struct FreeMemory {
    std::uint64_t bytes = 0;
    HeapState heap = HeapState::InOrder;
};

class FreeMemoryQuery {
public:
    virtual ~FreeMemoryQuery() = default;
    virtual FreeMemory freeMemory() = 0;
};

// The system's count (sysinfo); the heap is always in order here.
class SystemFreeMemory final : public FreeMemoryQuery {
public:
    FreeMemory freeMemory() override;
};

// Test memory: answers what the test set.
class FakeFreeMemory final : public FreeMemoryQuery {
public:
    FreeMemory freeMemory() override { return value; }
    FreeMemory value;
};

} // namespace platform
