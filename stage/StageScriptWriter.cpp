/*
 * Collects script records in memory and turns them into the bytes of a pack entry, 40 per record.
 * Add appends a record that the caller fills through the returned reference. AddTo serialises what
 * is there when it is called, so later changes need another call.
 */
#include "stage/StageScriptWriter.h"

#include "engine/files/ByteStream.h"
#include "engine/files/PackFile.h"

StageEvent& StageScriptWriter::Add(std::int32_t frame, std::int32_t id) {
    StageEvent& event = events_.emplace_back();
    event.frame = frame;
    event.id = id;
    return event;
}

std::vector<std::uint8_t> StageScriptWriter::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(events_.size() * StageEvent::kBytes);
    ByteWriter out(bytes);
    for (const StageEvent& event : events_) {
        event.Write(out);
    }
    return bytes;
}

bool StageScriptWriter::AddTo(PackFileWriter& pack, std::u16string_view entryName) const {
    const std::vector<std::uint8_t> bytes = Bytes();
    const std::uint8_t none = 0;  // the writer wants a buffer even for an empty script
    return pack.AddEntry(entryName, bytes.empty() ? &none : bytes.data(),
                         static_cast<std::uint32_t>(bytes.size()));
}
