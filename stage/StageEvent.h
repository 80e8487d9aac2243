#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ByteReader;
class ByteWriter;

// One record of a stage event script: the script frame it runs at, the event
// id and eight 4-byte parameters. The parameters stay raw bytes because each
// event decides how to read them: as f32, as i32, as their low byte, or all 32
// bytes together as a UTF-16LE name.
struct StageEvent {
    static constexpr std::size_t kBytes = 40;
    static constexpr std::size_t kParams = 8;
    static constexpr std::size_t kParamBytes = 4 * kParams;
    // The name's terminating zero must fit inside the parameter bytes.
    static constexpr std::size_t kNameUnits = kParamBytes / 2;
    static constexpr std::size_t kMaxNameLength = kNameUnits - 1;

    std::int32_t frame = 0;
    std::int32_t id = 0;
    std::uint8_t params[kParamBytes] = {};

    // Parameter indices are taken modulo 8, so no index reaches outside the
    // record.
    std::int32_t I32(std::size_t index) const { return static_cast<std::int32_t>(U32(index)); }
    float F32(std::size_t index) const;
    // The parameter's first byte in the file.
    std::uint8_t U8(std::size_t index) const { return params[4 * (index % kParams)]; }
    // The zero-terminated UTF-16LE text of the 32 parameter bytes; nothing
    // when no terminator lies within them.
    std::optional<std::u16string> Name() const;

    StageEvent& SetI32(std::size_t index, std::int32_t value);
    StageEvent& SetF32(std::size_t index, float value);
    // The low byte takes the value, the other three bytes are cleared.
    StageEvent& SetU8(std::size_t index, std::uint8_t value) { return SetI32(index, value); }
    // Writes the name over all 32 parameter bytes, cut to the longest text
    // that leaves room for the terminator.
    StageEvent& SetName(std::u16string_view name);

    void Write(ByteWriter& out) const;
    void Read(ByteReader& in);

private:
    std::uint32_t U32(std::size_t index) const;
};
static_assert(sizeof(StageEvent) == StageEvent::kBytes);
static_assert(offsetof(StageEvent, params) == 8);
