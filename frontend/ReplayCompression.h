#pragma once

#include <cstdint>
#include <vector>

class MemoryPool;
struct ReplayStageBlock;

// One-shot zlib streams (RFC 1950, default level) over caller buffers. Both
// return the bytes produced, or 0 when the stream did not complete within
// `capacity` or the data is not a valid stream.
std::uint32_t DeflateBuffer(const void* source, std::uint32_t length, void* target,
                            std::uint32_t capacity);
std::uint32_t InflateBuffer(const void* source, std::uint32_t length, void* target,
                            std::uint32_t capacity);

// Whether a block of `bytes` could ever be taken from `pool`, computed so
// that no size can wrap.
bool FitsPool(const MemoryPool& pool, std::uint64_t bytes);

// Empties `input`, then inflates the block into it through a temporary block
// of `scratch`. Succeeds only when exactly the block's raw size comes out.
bool InflateStageInput(std::vector<std::uint8_t>& input, MemoryPool& scratch,
                       const ReplayStageBlock& block);
