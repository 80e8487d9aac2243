#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A fixed-capacity allocator over an array of 8-byte units. Every block starts
// with a one-unit header; a request of n bytes takes n / 8 + 2 units, found by
// a next-fit search from a cursor. Freed blocks are only marked free; they are
// merged lazily when a search fails. Blocks never move, so pointers into the
// pool stay valid for a block's whole life.
class MemoryPool {
public:
    static constexpr std::size_t kUnitBytes = 8;

    // The header unit of every block. Only the first five bytes carry meaning.
    struct BlockHeader {
        std::uint32_t size;  // the block's length in units, header included
        std::uint8_t used;   // 1 allocated, 0 free
        std::uint8_t unused[3];
    };
    static_assert(sizeof(BlockHeader) == kUnitBytes);

    explicit MemoryPool(std::size_t bytes);
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Units a request of `bytes` takes: one header plus enough data units.
    static constexpr std::uint32_t UnitsFor(std::size_t bytes) {
        return static_cast<std::uint32_t>(bytes / kUnitBytes + 2);
    }

    // Null when bytes is 0 or no run of free units is long enough.
    void* Allocate(std::size_t bytes);
    // Next-fit search from the cursor, with one compaction and retry.
    BlockHeader* FindFree(std::uint32_t units);
    // Merges runs of neighbouring free blocks and moves the cursor to the
    // lowest free block.
    void Compact();
    // Marks a block of this pool free. The block is not merged and the cursor
    // stays where it is.
    void FreeBlock(void* block);

    // The global task pool, or null while no task manager exists.
    static MemoryPool* Instance();
    static void SetInstance(MemoryPool* pool);
    // Allocate / FreeBlock on the global task pool; nothing without one.
    static void* Alloc(std::size_t bytes);
    static void Free(void* block);

    std::uint32_t UnitCount() const { return unitCount_; }
    std::uint32_t UsedUnits() const { return usedUnits_; }
    std::uint32_t FreeUnits() const { return unitCount_ - usedUnits_; }
    // The most units in use at once since the pool was made.
    std::uint32_t PeakUsedUnits() const { return peakUsedUnits_; }
    // Where the next search starts, in units from the start of the array
    // (UnitCount() when the cursor sits at the end).
    std::uint32_t CursorIndex() const;
    // The header 8 bytes before a pointer this pool handed out.
    static BlockHeader* HeaderOf(void* block);

private:
    BlockHeader* At(std::uint32_t unit) const;
    BlockHeader* End() const { return At(unitCount_); }
    BlockHeader* Next(BlockHeader* h) const { return h + h->size; }
    BlockHeader* WalkForFit(std::uint32_t units);
    [[noreturn]] static void Corrupt();

    std::unique_ptr<BlockHeader[]> units_;
    std::uint32_t unitCount_;
    std::uint32_t usedUnits_ = 0;
    std::uint32_t peakUsedUnits_ = 0;
    BlockHeader* cursor_;
};

// Returns its block to its pool on every path out of a scope.
class PoolBlock {
public:
    PoolBlock() = default;
    PoolBlock(MemoryPool* pool, void* block) : pool_(pool), block_(block) {}
    PoolBlock(const PoolBlock&) = delete;
    PoolBlock& operator=(const PoolBlock&) = delete;
    PoolBlock(PoolBlock&& other) noexcept : pool_(other.pool_), block_(other.block_) {
        other.block_ = nullptr;
    }
    PoolBlock& operator=(PoolBlock&& other) noexcept;
    ~PoolBlock() { Reset(); }

    void* Get() const { return block_; }
    explicit operator bool() const { return block_ != nullptr; }
    void Reset();

private:
    MemoryPool* pool_ = nullptr;
    void* block_ = nullptr;
};
