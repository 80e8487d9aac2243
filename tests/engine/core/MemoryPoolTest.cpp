/*
 * Drives a block allocator that counts its storage in 8-byte units and keeps a header with size
 * and used flag in the unit before the returned pointer. Allocation works from a cursor; when
 * nothing behind it fits, a compaction merges neighbouring free runs and moves the cursor to the
 * lowest free block before one retry. The pools are small enough to work out unit counts by hand,
 * and headers are read directly to see splits and merges. Later tests cover the global instance,
 * the owning block holder and the aborts on misuse.
 */
#include "engine/core/MemoryPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MemoryPool, UnitCountsOfTheThreePools) {
    // The count is bytes / 8 + 10, so 49152 bytes give 6144 + 10 = 6154 units; the pool sizes
    // noted in later tests follow from it.
    EXPECT_EQ(MemoryPool(819200).UnitCount(), 102410u);
    EXPECT_EQ(MemoryPool(4194304).UnitCount(), 524298u);
    EXPECT_EQ(MemoryPool(49152).UnitCount(), 6154u);
}

TEST(MemoryPool, RequestSizesInUnits) {
    struct Case {
        std::size_t bytes;
        std::uint32_t units;
    };
    // A request takes bytes / 8 + 2 units, the division rounding down: 20 bytes give 2 + 2 = 4,
    // and 24 give 3 + 2 = 5.
    for (const Case c : {Case{1, 2}, Case{7, 2}, Case{8, 3}, Case{16, 4}, Case{20, 4},
                         Case{24, 5}}) {
        MemoryPool pool(1024);
        ASSERT_NE(pool.Allocate(c.bytes), nullptr);
        EXPECT_EQ(pool.UsedUnits(), c.units) << c.bytes << " bytes";
        EXPECT_EQ(MemoryPool::UnitsFor(c.bytes), c.units);
    }
}

TEST(MemoryPool, ZeroBytesReturnsNullAndChangesNothing) {
    MemoryPool pool(1024);
    EXPECT_EQ(pool.Allocate(0), nullptr);
    EXPECT_EQ(pool.UsedUnits(), 0u);
    EXPECT_EQ(pool.CursorIndex(), 0u);
}

TEST(MemoryPool, BlocksAreConsecutiveWithHeaderBeforeThePointer) {
    MemoryPool pool(1024);
    auto* a = static_cast<std::uint8_t*>(pool.Allocate(20));
    auto* b = static_cast<std::uint8_t*>(pool.Allocate(20));
    EXPECT_EQ(b - a, 4 * 8);
    EXPECT_EQ(MemoryPool::HeaderOf(a)->size, 4u);
    EXPECT_EQ(MemoryPool::HeaderOf(a)->used, 1u);
    EXPECT_EQ(pool.CursorIndex(), 8u);
    // The split remainder is one free block reaching to the end.
    auto* rest = MemoryPool::HeaderOf(b) + 4;
    EXPECT_EQ(rest->used, 0u);
    EXPECT_EQ(rest->size, pool.UnitCount() - 8);
}

TEST(MemoryPool, ExactFitLeavesCursorAtEndThenCompactionRestartsAtLowestFree) {
    MemoryPool pool(64);  // 18 units
    const std::uint32_t n = pool.UnitCount();
    void* first = pool.Allocate(8);  // 3 units
    // 15 units remain, and (18 - 3 - 2) * 8 = 104 bytes need 13 + 2 = 15 of them.
    void* rest = pool.Allocate((n - 3 - 2) * 8);  // exactly the remaining units
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(pool.UsedUnits(), n);
    EXPECT_EQ(pool.CursorIndex(), n);
    EXPECT_EQ(pool.Allocate(1), nullptr);  // full: refused before any search

    pool.FreeBlock(first);
    void* again = pool.Allocate(1);  // nothing after the cursor: compaction
    EXPECT_EQ(again, first);
}

TEST(MemoryPool, FragmentationFailsAfterOneCompaction) {
    MemoryPool pool(128);  // 26 units
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(pool.Allocate(8));  // 3 units each, 24 in all
    }
    // A used block stays between the holes. The 2 spare units lie behind blocks[7], which is still
    // in use, so they cannot join a run either.
    for (int i = 0; i < 8; i += 2) {
        pool.FreeBlock(blocks[i]);
    }
    // 12 + 2 units are free, but no run is longer than 3.
    EXPECT_GE(pool.FreeUnits(), 6u);
    EXPECT_EQ(pool.Allocate(32), nullptr);  // 6 units
    // The failed search merged runs and moved the cursor to the lowest free.
    EXPECT_EQ(pool.CursorIndex(), 0u);
}

TEST(MemoryPool, NeighbouringFreedBlocksMergeOnlyThroughTheRetry) {
    MemoryPool pool(128);  // 26 units
    void* a = pool.Allocate(8);
    void* b = pool.Allocate(8);
    void* c = pool.Allocate(128);  // 18 units: 2 stay free at the end
    ASSERT_NE(c, nullptr);
    pool.FreeBlock(a);
    pool.FreeBlock(b);
    const auto* ha = MemoryPool::HeaderOf(a);
    EXPECT_EQ(ha->size, 3u);  // not merged by the free
    void* ab = pool.Allocate(32);  // 6 units: needs both
    EXPECT_EQ(ab, a);
    EXPECT_EQ(MemoryPool::HeaderOf(ab)->size, 6u);
}

TEST(MemoryPool, ExplicitCompactMergesTrailingRun) {
    MemoryPool pool(64);
    void* a = pool.Allocate(8);
    void* b = pool.Allocate(8);
    pool.FreeBlock(b);
    pool.Compact();
    // The 3 units of b join the 12 behind them: one run of 15 = 18 - 3, starting at index 3.
    EXPECT_EQ(pool.CursorIndex(), 3u);
    EXPECT_EQ((MemoryPool::HeaderOf(a) + 3)->size, pool.UnitCount() - 3);
    pool.FreeBlock(a);
    pool.Compact();
    EXPECT_EQ(pool.CursorIndex(), 0u);
    EXPECT_EQ(MemoryPool::HeaderOf(a)->size, pool.UnitCount());
}

TEST(MemoryPool, GlobalFormsDoNothingWithoutAGlobalPool) {
    ASSERT_EQ(MemoryPool::Instance(), nullptr);
    EXPECT_EQ(MemoryPool::Alloc(16), nullptr);
    MemoryPool::Free(nullptr);
    MemoryPool pool(256);
    MemoryPool::SetInstance(&pool);
    void* block = MemoryPool::Alloc(16);
    EXPECT_EQ(pool.UsedUnits(), 4u);
    MemoryPool::Free(block);
    EXPECT_EQ(pool.UsedUnits(), 0u);
    // The pool is a local, so the global pointer must be cleared before it goes out of scope.
    MemoryPool::SetInstance(nullptr);
}

TEST(PoolBlock, ReturnsItsBlockOnEveryPath) {
    MemoryPool pool(256);
    {
        PoolBlock held(&pool, pool.Allocate(40));
        EXPECT_TRUE(held);
        EXPECT_EQ(pool.UsedUnits(), 7u);
        // The move hands the block over: held turns false, and the 7 units (40 / 8 + 2) go back
        // once, when moved leaves the scope.
        PoolBlock moved = std::move(held);
        EXPECT_FALSE(held);
        EXPECT_EQ(pool.UsedUnits(), 7u);
    }
    EXPECT_EQ(pool.UsedUnits(), 0u);
    PoolBlock empty(&pool, nullptr);  // a failed allocation is fine to hold
}

using MemoryPoolDeathTest = ::testing::Test;

TEST_F(MemoryPoolDeathTest, ZeroSizedHeaderAbortsCompaction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MemoryPool pool(64);
            void* a = pool.Allocate(8);
            MemoryPool::HeaderOf(a)->size = 0;
            pool.Compact();
        },
        "Memory Pool Error\\.\\.\\.\\(object size == 0\\)");
}

#ifndef NDEBUG
// NDEBUG turns assert off, so this case is built where the check can fire.
TEST_F(MemoryPoolDeathTest, FreeingABlockNotInUseAsserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MemoryPool pool(64);
            void* a = pool.Allocate(8);
            pool.FreeBlock(a);
            pool.FreeBlock(a);
        },
        "not in use");
}
#endif

}  // namespace
