/*
 * Converts a script record between raw little-endian bytes and typed values. Numbers are assembled
 * and split by shifts, so the layout does not depend on the host's byte order, and floats travel
 * as their bit patterns through the integer pair. Write and Read must keep the same field order:
 * frame, id, parameters.
 */
#include "stage/StageEvent.h"

#include <bit>

#include "engine/files/ByteStream.h"
#include "engine/files/Utf16.h"

std::uint32_t StageEvent::U32(std::size_t index) const {
    const std::uint8_t* p = params + 4 * (index % kParams);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

float StageEvent::F32(std::size_t index) const { return std::bit_cast<float>(U32(index)); }

std::optional<std::u16string> StageEvent::Name() const {
    std::u16string text;
    for (std::size_t i = 0; i < kNameUnits; ++i) {
        const auto unit = static_cast<char16_t>(params[2 * i] | params[2 * i + 1] << 8);
        if (unit == u'\0') {
            return text;
        }
        text.push_back(unit);
    }
    // Sixteen units without a zero: the field is full but unterminated, so it is no name.
    return std::nullopt;
}

StageEvent& StageEvent::SetI32(std::size_t index, std::int32_t value) {
    std::uint8_t* p = params + 4 * (index % kParams);
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 120 becomes 78 00 00 00 in hex, which puts the value's low byte where
        // U8 reads it.
        p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return *this;
}

StageEvent& StageEvent::SetF32(std::size_t index, float value) {
    return SetI32(index, std::bit_cast<std::int32_t>(value));
}

StageEvent& StageEvent::SetName(std::u16string_view name) {
    char16_t field[kNameUnits];
    CopyUtf16Truncated(field, name);
    for (std::size_t i = 0; i < kNameUnits; ++i) {
        params[2 * i] = static_cast<std::uint8_t>(field[i]);
        params[2 * i + 1] = static_cast<std::uint8_t>(field[i] >> 8);
    }
    return *this;
}

void StageEvent::Write(ByteWriter& out) const {
    out.I32(frame);
    out.I32(id);
    out.Bytes(params);
}

void StageEvent::Read(ByteReader& in) {
    frame = in.I32();
    id = in.I32();
    for (std::uint8_t& byte : params) {
        byte = in.U8();
    }
}
