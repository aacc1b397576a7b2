// The system's free-memory count and the fake that stands in for it.
#include "platform/free_memory.h"

#include <gtest/gtest.h>

namespace {

TEST(FreeMemory, TheSystemReportsSomeMemoryAndAHeapInOrder)
{
    platform::SystemFreeMemory system;
    const platform::FreeMemory m = system.freeMemory();
    EXPECT_GT(m.bytes, 0u);
    EXPECT_EQ(m.heap, platform::HeapState::InOrder);
}

TEST(FreeMemory, TheFakeAnswersWhatItWasSet)
{
    platform::FakeFreeMemory fake;
    fake.value = {1ULL << 40, platform::HeapState::Corrupt};
    EXPECT_EQ(fake.freeMemory().bytes, 1ULL << 40);
    EXPECT_EQ(fake.freeMemory().heap, platform::HeapState::Corrupt);
}

} // namespace
