/*
 * Runs zlib over whole buffers and restores a stage's input from its stored block. Deflate and
 * inflate share one driver, which takes the set-up, run and end steps as parameters. The restoring
 * path checks the stored sizes before it takes scratch memory, and leaves the output vector empty
 * when it fails.
 */
#include "frontend/ReplayCompression.h"

#include <zlib.h>

#include "engine/core/MemoryPool.h"
#include "frontend/ReplayFile.h"

namespace {
// One call with Z_FINISH between set-up and end. Ending a stream reports
// success even for one cut short, so only reaching the stream's end shows
// that all of it came out (or, for deflate, that it fitted the target).
template <class Begin, class Run, class End>
std::uint32_t OneShot(const void* source, std::uint32_t length, void* target, std::uint32_t capacity,
                      Begin begin, Run run, End end) {
    if (source == nullptr || target == nullptr) {
        return 0;
    }
    // Zeroed fields make zlib use its default allocator.
    z_stream stream{};
    if (begin(&stream) != Z_OK) {
        return 0;
    }
    // zlib declares its input pointer without const by default, though it only reads from it.
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    stream.avail_in = length;
    stream.next_out = static_cast<Bytef*>(target);
    stream.avail_out = capacity;
    const bool finished = run(&stream, Z_FINISH) == Z_STREAM_END;
    const auto produced = static_cast<std::uint32_t>(stream.total_out);
    // The end call stands first so that it also runs for an unfinished stream; behind `finished`
    // it would be skipped and zlib's state would leak.
    return end(&stream) == Z_OK && finished ? produced : 0;
}
}  // namespace

std::uint32_t DeflateBuffer(const void* source, std::uint32_t length, void* target,
                            std::uint32_t capacity) {
    return OneShot(
        source, length, target, capacity,
        [](z_stream* s) { return deflateInit(s, Z_DEFAULT_COMPRESSION); }, deflate, deflateEnd);
}

std::uint32_t InflateBuffer(const void* source, std::uint32_t length, void* target,
                            std::uint32_t capacity) {
    return OneShot(
        source, length, target, capacity, [](z_stream* s) { return inflateInit(s); }, inflate,
        inflateEnd);
}

bool FitsPool(const MemoryPool& pool, std::uint64_t bytes) {
    // One extra unit makes up for the division rounding down, and one is left over: with 16-byte
    // units, 40 bytes would ask for 4.
    return bytes / MemoryPool::kUnitBytes + 2 <= pool.UnitCount();
}

bool InflateStageInput(std::vector<std::uint8_t>& input, MemoryPool& scratch,
                       const ReplayStageBlock& block) {
    input.clear();
    if (!block.HasData() || block.rawSize > ReplayFile::kMaxRawInputBytes ||
        !FitsPool(scratch, std::uint64_t{block.rawSize} + 8)) {
        return false;
    }
    PoolBlock temporary(&scratch, scratch.Allocate(std::size_t{block.rawSize} + 8));
    if (!temporary) {
        return false;
    }
    const std::uint32_t produced =
        InflateBuffer(block.data, block.compressedSize, temporary.Get(), block.rawSize);
    // A stored size that is too small stops the stream early and gives 0; one that is too large
    // gives fewer bytes than stated. Both fail here.
    if (produced != block.rawSize) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(temporary.Get());
    input.insert(input.end(), bytes, bytes + produced);
    return true;
}
