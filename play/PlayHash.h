#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

class Task;
class TaskManager;
struct PlayState;

// A running FNV-1a hash that play objects feed their fields into, each value
// as its little-endian bytes, so that the result does not depend on the
// host's layout.
class PlayHash {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ = (h_ ^ bytes[i]) * kPrime;
        }
    }
    void U8(std::uint8_t v) { h_ = (h_ ^ v) * kPrime; }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Text(std::string_view text) {
        Bytes(text.data(), text.size());
        U8(0);
    }
    // The task's class, by its type name.
    void Class(const Task& task);

    std::uint64_t Value() const { return h_; }

private:
    static constexpr std::uint64_t kOffset = 0xCBF29CE484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t h_ = kOffset;
};

// The hash of the game's course at this moment: the play state without what
// only shows (the shake offsets) and without the replay-playback flag (a run
// and its replay differ there by design), then every play object in chain
// order, as each one's GameObject::HashPlay gives it. It changes neither with
// the presentation generator nor between a run and its replay.
std::uint64_t HashPlayState(const PlayState& play, const TaskManager& tasks);
