#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "stage/StageEvent.h"

class PackFileWriter;

// Builds the bytes of a stage event script: its records in the order they are
// added, which is the order equal frames run in.
class StageScriptWriter {
public:
    // Appends a record with zero parameters; the reference stays valid until
    // the next Add, for setting them: Add(0, 2001).SetI32(0, 120).
    StageEvent& Add(std::int32_t frame, std::int32_t id);

    std::vector<std::uint8_t> Bytes() const;
    // Adds the script to a pack as the named entry.
    bool AddTo(PackFileWriter& pack, std::u16string_view entryName) const;

    const std::vector<StageEvent>& Events() const { return events_; }

private:
    std::vector<StageEvent> events_;
};
