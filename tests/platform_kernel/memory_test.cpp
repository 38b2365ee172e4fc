// Global and local memory: contents across re-allocation, locking, bad
// handles, discarded blocks and injected failures.
#include "platform/kernel/memory.h"
#include "platform/kernel/memory_faults.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::memory::FailFromNth;
using platform::memory::FailNth;
using platform::memory::Heap;
using platform::memory::Operation;
using platform::memory::Statistics;

namespace {

// Faults set by a test outlast its body, so TearDown clears them; an unspent one could otherwise
// fail an allocation in the next test.
class MemoryTest : public ::testing::Test {
protected:
    void TearDown() override { platform::memory::ResetFaults(); }

    // The range is half open: from is checked and to is not, so (p, 40, 300) covers bytes 40 to
    // 299.
    static bool AllZero(const void* p, size_t from, size_t to) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        for (size_t i = from; i < to; ++i) {
            if (bytes[i] != 0) return false;
        }
        return true;
    }
};

TEST_F(MemoryTest, ReAllocationKeepsContentsAndZeroFillsWhatItAdds) {
    HGLOBAL h = GlobalAlloc(GHND, 100);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalSize(h), 100u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, 0, 100));
    // A value other than zero marks the old bytes, so zeros found later must have been written by
    // the re-allocation.
    std::memset(p, 0xAB, 100);
    GlobalUnlock(h);

    // Shrink, then grow again: the bytes past the shrunk end must not come back.
    ASSERT_EQ(GlobalReAlloc(h, 40, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    ASSERT_EQ(GlobalReAlloc(h, 300, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 300u);
    p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(p[i], 0xAB) << i;
    // Bytes 40 to 99 held 0xAB before the shrink; they must be cleared just like the 200 bytes
    // that were never in use.
    EXPECT_TRUE(AllZero(p, 40, 300));
    GlobalUnlock(h);
    // Freeing returns 0 on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST_F(MemoryTest, LockCountsAndUnlockResults) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    void* first = GlobalLock(h);
    void* second = GlobalLock(h);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    // This counts blocks and not locks, so two locks on one block give 1.
    EXPECT_EQ(Statistics(Heap::Global).lockedBlocks, 1u);
    EXPECT_TRUE(GlobalUnlock(h));   // still locked once
    EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
    EXPECT_FALSE(GlobalUnlock(h));  // was not locked
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(Statistics(Heap::Global).lockedBlocks, 0u);
    GlobalFree(h);
}

// The caller holds the address of a locked block, so the block may not move. Shrinking can keep
// the address, while growing is refused with 0 and leaves the size at 64 until the lock is gone.
TEST_F(MemoryTest, LockedBlockShrinksInPlaceButCannotGrow) {
    HGLOBAL h = GlobalAlloc(GHND, 64);
    auto* p = static_cast<char*>(GlobalLock(h));
    std::strcpy(p, "kept");
    EXPECT_EQ(GlobalReAlloc(h, 128, GMEM_MOVEABLE | GMEM_ZEROINIT), 0);
    EXPECT_EQ(GlobalSize(h), 64u);
    EXPECT_EQ(GlobalReAlloc(h, 32, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalSize(h), 32u);
    // Read through the pointer from before the shrink, without locking again.
    EXPECT_STREQ(p, "kept");
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 128, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    GlobalFree(h);
}

// A handle is good only for the heap that made it, so a live local handle is as bad to the global
// functions as a freed one or 0. Each call reports failure in its own way: null, false, 0, the
// invalid flag, or the handle returned.
TEST_F(MemoryTest, StaleAndForeignHandlesFailWithoutHarm) {
    HGLOBAL global = GlobalAlloc(GHND, 8);
    HLOCAL local = LocalAlloc(LHND, 8);
    HGLOBAL freed = GlobalAlloc(GHND, 8);
    ASSERT_EQ(GlobalFree(freed), 0);

    // No block is allocated after the one that was freed, so its handle cannot have been given out
    // again.
    for (HANDLE bad : {HANDLE(0), freed, local}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalReAlloc(bad, 16, GMEM_MOVEABLE), 0);
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFlags(bad), UINT(GMEM_INVALID_HANDLE));
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(LocalLock(global), nullptr);
    EXPECT_EQ(LocalFree(global), global);
    // The foreign calls left both blocks alone.
    EXPECT_EQ(GlobalSize(global), 8u);
    EXPECT_EQ(LocalSize(local), 8u);
    EXPECT_EQ(GlobalFree(global), 0);
    EXPECT_EQ(LocalFree(local), 0);
    EXPECT_EQ(Statistics().liveBlocks, 0u);
}

TEST_F(MemoryTest, ZeroSizeGivesADiscardedBlockUntilReAllocated) {
    HGLOBAL h = GlobalAlloc(GHND, 0);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalSize(h), 0u);
    // A discarded block has a valid handle but no memory, so a null from GlobalLock does not
    // always mean a bad handle.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDED);
    // Re-allocation gives the block memory again under the same handle, so copies of the handle
    // stay good.
    ASSERT_EQ(GlobalReAlloc(h, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    void* p = GlobalLock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, 0, 10));
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 0, GMEM_MOVEABLE), h);  // discards again
    EXPECT_EQ(GlobalLock(h), nullptr);
    GlobalFree(h);
}

TEST_F(MemoryTest, LocalBlocksBehaveLikeGlobalOnes) {
    HLOCAL h = LocalAlloc(LHND, 20);
    char* p = LocalLock(h);
    ASSERT_NE(p, nullptr);
    std::strcpy(p, "local");
    LocalUnlock(h);
    ASSERT_EQ(LocalReAlloc(h, 200, LMEM_MOVEABLE | LMEM_ZEROINIT), h);
    p = LocalLock(h);
    EXPECT_STREQ(p, "local");
    EXPECT_TRUE(AllZero(p, 20, 200));
    // FALSE is the normal answer here: it says that the last lock is gone, not that the call
    // failed.
    EXPECT_FALSE(LocalUnlock(h));
    EXPECT_EQ(LocalFree(h), 0);
}

TEST_F(MemoryTest, NthAllocationFailsAndOthersSucceed) {
    // Counting starts when the fault is set: the first allocation passes, the second fails, and
    // the third passes because the fault is used up.
    FailNth(Operation::Alloc, 2);
    HGLOBAL a = GlobalAlloc(GHND, 8);
    HGLOBAL b = GlobalAlloc(GHND, 8);
    HGLOBAL c = GlobalAlloc(GHND, 8);
    EXPECT_NE(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_NE(c, 0);
    EXPECT_EQ(Statistics().liveBlocks, 2u);
    GlobalFree(a);
    GlobalFree(c);
}

// A failed re-allocation returns 0 but keeps the old block, so a caller must not overwrite its
// only handle with the result.
TEST_F(MemoryTest, FailedReAllocationLeavesTheBlockAsItWas) {
    HGLOBAL h = GlobalAlloc(GHND, 4);
    // Four bytes take in the closing NUL, which the string comparison below depends on.
    std::memcpy(GlobalLock(h), "abc", 4);
    GlobalUnlock(h);
    FailNth(Operation::ReAlloc, 1);
    EXPECT_EQ(GlobalReAlloc(h, 400, GMEM_MOVEABLE | GMEM_ZEROINIT), 0);
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "abc");
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 400, GMEM_MOVEABLE | GMEM_ZEROINIT), h);  // the fault was spent
    GlobalFree(h);
}

// A lock that returned null needs no unlock; the count stays at 0, and the next lock works because
// the fault is spent.
TEST_F(MemoryTest, FailedLockDoesNotCountAsALock) {
    HGLOBAL h = GlobalAlloc(GHND, 4);
    FailNth(Operation::Lock, 1);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(Statistics().lockedBlocks, 0u);
    EXPECT_NE(GlobalLock(h), nullptr);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST_F(MemoryTest, FaultsCountOnlyTheirHeap) {
    // Only local allocations move this count, so g2 passes although it is the second global one,
    // and l2 is the one that fails.
    FailNth(Operation::Alloc, 2, Heap::Local);
    HGLOBAL g1 = GlobalAlloc(GHND, 8);
    HLOCAL l1 = LocalAlloc(LHND, 8);
    HGLOBAL g2 = GlobalAlloc(GHND, 8);  // not counted by the local fault
    HLOCAL l2 = LocalAlloc(LHND, 8);    // the second local allocation
    EXPECT_NE(g1, 0);
    EXPECT_NE(l1, 0);
    EXPECT_NE(g2, 0);
    EXPECT_EQ(l2, 0);
    EXPECT_EQ(Statistics(Heap::Local).liveBlocks, 1u);
    EXPECT_EQ(Statistics(Heap::Global).liveBlocks, 2u);
}

TEST_F(MemoryTest, StickyFaultKeepsFailingUntilReset) {
    // Unlike FailNth, this fault is not used up: the first lock passes, and the second and later
    // ones fail until the reset.
    FailFromNth(Operation::Lock, 2, Heap::Global);
    HGLOBAL h = GlobalAlloc(GHND, 8);
    EXPECT_NE(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalLock(h), nullptr);
    platform::memory::ResetFaults();
    EXPECT_NE(GlobalLock(h), nullptr);
    // Two of the four locks succeeded, the first and the one after the reset, and only those
    // count.
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
}

TEST_F(MemoryTest, CompactReportsTheSystemsAvailableMemory) { EXPECT_GT(GlobalCompact(0), 1024u * 1024u); }

}  // namespace
