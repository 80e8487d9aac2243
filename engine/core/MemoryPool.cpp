/*
 * Hands out blocks from one array in which blocks lie end to end, each header's size leading to
 * the next header. Allocate searches from the cursor, splits the block it finds and moves the
 * cursor past it; FreeBlock only clears the mark, and Compact later joins neighbours. The sizes
 * must add up to the whole array, or the walks go astray. The static functions reach a pool
 * through a global pointer that does not own it.
 */
#include "engine/core/MemoryPool.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {
MemoryPool* g_taskPool = nullptr;
}

// Ten units are added to the request, so 800 bytes give 110 units, which start out as a single
// free block. cursor_ is set from units_, so units_ must stay declared before it.
MemoryPool::MemoryPool(std::size_t bytes)
    : units_(new BlockHeader[bytes / kUnitBytes + 10]()),
      unitCount_(static_cast<std::uint32_t>(bytes / kUnitBytes + 10)),
      cursor_(units_.get()) {
    units_[0].size = unitCount_;
    units_[0].used = 0;
}

MemoryPool::BlockHeader* MemoryPool::At(std::uint32_t unit) const {
    return units_.get() + unit;
}

std::uint32_t MemoryPool::CursorIndex() const {
    return static_cast<std::uint32_t>(cursor_ - units_.get());
}

MemoryPool::BlockHeader* MemoryPool::HeaderOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

void MemoryPool::Corrupt() {
    // A zero-sized header means the block chain can no longer be walked.
    std::fputs("Memory Pool Error...(object size == 0)\n", stderr);
    std::abort();
}

void* MemoryPool::Allocate(std::size_t bytes) {
    if (bytes == 0) {
        return nullptr;
    }
    // A request of 20 bytes takes 20 / 8 + 2 = 4 units: the header and 24 bytes of data.
    const std::uint32_t n = UnitsFor(bytes);
    // Too few free units in total means no search can succeed, so the walk and the compaction are
    // spared. Passing this test does not promise a long enough run.
    if (unitCount_ - usedUnits_ < n) {
        return nullptr;
    }
    BlockHeader* header = FindFree(n);
    if (header == nullptr) {
        return nullptr;
    }
    // Taking 4 units from a block of 10 leaves a free block of 6 behind it. An exact fit must not
    // be split, because header + n is then the next block's header or the end of the array.
    if (header->size > n) {
        BlockHeader* rest = header + n;
        rest->size = header->size - n;
        rest->used = 0;
        header->size = n;
    }
    header->used = 1;
    usedUnits_ += n;
    if (usedUnits_ > peakUsedUnits_) {
        peakUsedUnits_ = usedUnits_;
    }
    // This may be the end of the array; the next search then finds nothing and goes through
    // Compact.
    cursor_ = header + n;
    return header + 1;
}

MemoryPool::BlockHeader* MemoryPool::WalkForFit(std::uint32_t units) {
    for (BlockHeader* h = cursor_; h < End(); h = Next(h)) {
        // Next adds the size to h, so a zero would keep the loop on the same header forever.
        if (h->size == 0) {
            Corrupt();
        }
        if (h->used == 0 && h->size >= units) {
            cursor_ = h;
            return h;
        }
    }
    return nullptr;
}

MemoryPool::BlockHeader* MemoryPool::FindFree(std::uint32_t units) {
    if (BlockHeader* h = WalkForFit(units)) {
        return h;
    }
    // The only way back to the start of the array is through compaction,
    // which also gives the retry the merged runs to look at.
    Compact();
    return WalkForFit(units);
}

// Adds up neighbouring free blocks in run and writes the sum into the first header of the run once
// a used block or the end is reached. Used blocks are left untouched.
void MemoryPool::Compact() {
    BlockHeader* firstFree = nullptr;
    std::uint32_t run = 0;
    for (BlockHeader* h = units_.get(); h < End(); h = Next(h)) {
        if (h->size == 0) {
            Corrupt();
        }
        if (h->used != 0) {
            // With free blocks of 3 and 5 units before h, run is 8 and the header at h - 8 takes
            // size 8.
            if (run > 0) {
                (h - run)->size = run;
                run = 0;
            }
        } else {
            if (firstFree == nullptr) {
                firstFree = h;
            }
            run += h->size;
        }
    }
    if (run > 0) {
        (End() - run)->size = run;
    }
    cursor_ = firstFree != nullptr ? firstFree : units_.get();
}

void MemoryPool::FreeBlock(void* block) {
    BlockHeader* header = HeaderOf(block);
    assert(header->used == 1 && "freeing a pool block that is not in use");
    header->used = 0;
    // The size includes the header, as did the amount Allocate added, so the count balances.
    usedUnits_ -= header->size;
}

MemoryPool* MemoryPool::Instance() { return g_taskPool; }

void MemoryPool::SetInstance(MemoryPool* pool) { g_taskPool = pool; }

void* MemoryPool::Alloc(std::size_t bytes) {
    return g_taskPool != nullptr ? g_taskPool->Allocate(bytes) : nullptr;
}

void MemoryPool::Free(void* block) {
    if (block != nullptr && g_taskPool != nullptr) {
        g_taskPool->FreeBlock(block);
    }
}

PoolBlock& PoolBlock::operator=(PoolBlock&& other) noexcept {
    // Without this test, assigning a block to itself would free it. Clearing other.block_ leaves
    // one owner to return the block.
    if (this != &other) {
        Reset();
        pool_ = other.pool_;
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

void PoolBlock::Reset() {
    if (block_ != nullptr && pool_ != nullptr) {
        pool_->FreeBlock(block_);
    }
    // A second Reset, or the destructor after a Reset, then finds nothing to free.
    block_ = nullptr;
}
