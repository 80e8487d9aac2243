/*
 * Loads a stage script from the pack into events keyed by frame, then plays it one frame per
 * RunEvents call by passing each event of the current frame to its registered handler. Loading
 * starts with Clear, which also rewinds the frame counter and loop mark. Debug builds tally the
 * spawn events whose classes are not registered, and Clear prints that tally before it drops the
 * script's name.
 */
#include "stage/StageControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "engine/files/ByteStream.h"
#include "engine/core/GameState.h"
#include "engine/files/PackFile.h"
#include "engine/files/Utf16ToUtf8.h"

namespace {
// Records are read from the pack in chunks of whole records; only the last
// read of an entry can come back short.
constexpr std::uint32_t kChunkRecords = 1024;
constexpr std::uint32_t kChunkBytes = kChunkRecords * StageEvent::kBytes;
}  // namespace

bool StageControl::LoadEvents(PackFileReader* pack, std::u16string_view name) {
    if (pack == nullptr || !pack->Find(name)) {
        return false;
    }
    // Both refusals come before Clear, so a script that cannot be loaded leaves the current one in
    // place.
    if (pack->EntrySize() > kMaxScriptBytes) {
        std::fprintf(stderr,
                     "Corvane: the stage script \"%s\" is %u bytes, more than the %u a script may have; "
                     "it is not loaded.\n",
                     Utf16ToUtf8(name).c_str(), pack->EntrySize(), kMaxScriptBytes);
        std::fflush(stderr);
        return false;
    }
    Clear();
    scriptName_ = name;
    std::vector<std::uint8_t> chunk(kChunkBytes);
    for (;;) {
        const std::uint32_t before = pack->Tell();
        if (!pack->Read(chunk.data(), kChunkBytes)) {
            break;
        }
        // The distance the read position moved tells how much of the chunk is valid; the rest may
        // hold bytes of the previous read.
        const std::uint32_t got = pack->Tell() - before;
        for (std::uint32_t at = 0; at < got; at += StageEvent::kBytes) {
            // A short record at the end of the entry reads its missing bytes
            // as zeros.
            std::uint8_t record[StageEvent::kBytes] = {};
            std::memcpy(record, chunk.data() + at, std::min<std::uint32_t>(StageEvent::kBytes, got - at));
            ByteReader in(record);
            StageEvent event;
            event.Read(in);
            // Hinting at the end puts records of equal frame in script order, which is the order
            // RunEvents calls them in.
            events.emplace_hint(events.end(), event.frame, event);
        }
        // A script of 2500 records reads 1024, 1024 and 452, and stops here.
        if (got < kChunkBytes) {
            break;
        }
    }
    return true;
}

void StageControl::RunEvents(TaskManager* tasks) {
    // Take the frame's events out first: a handler may jump, load another
    // script or edit this one, and none of that may disturb the walk. The
    // map keeps them, so a later jump back to this frame finds them again.
    std::vector<StageEvent> running = std::move(running_);
    // The local list borrows the member's buffer to save an allocation per frame; a Clear from
    // inside a handler then empties only the member.
    running.clear();
    const auto [first, last] = events.equal_range(currentFrame);
    for (auto it = first; it != last; ++it) {
        running.push_back(it->second);
    }

    const StageEventTable& table = StageEventTable::Global();
    StageEventContext context{*this, tasks, &GameState::Instance().backGround};
    for (const StageEvent& event : running) {
        if (StageEventHandler handler = table.Find(event.id)) {
            handler(event, context);
        }
    }
    running_ = std::move(running);
    // Steps from the frame the handlers left, not the one the walk began with.
    currentFrame = Wrapped(currentFrame, 1);
}

void StageControl::Clear() {
    ReportUnregisteredSpawns();
    events.clear();
    currentFrame = 0;
    loopMark = 0;
    running_.clear();
    running_.shrink_to_fit();
    scriptName_.clear();
}

void StageControl::NoteUnregisteredSpawn([[maybe_unused]] std::int32_t id,
                                         [[maybe_unused]] const SpawnSlotSet& missing) {
#ifndef NDEBUG
    if (StageEventTable::IsSpawn(id) && missing.any()) {
        ++skippedSpawns_[static_cast<std::size_t>(id)];
        // Classes accumulate per id: two skips lacking A and then B print as "x2 (A B)".
        missingClasses_[static_cast<std::size_t>(id)] |= missing;
    }
#endif
}

void StageControl::ReportUnregisteredSpawns() {
#ifndef NDEBUG
    std::string line;
    for (std::size_t id = 0; id < StageEventTable::kSpawnIds; ++id) {
        if (skippedSpawns_[id] == 0) {
            continue;
        }
        line += " " + std::to_string(id) + " x" + std::to_string(skippedSpawns_[id]) + " (";
        const char* gap = "";
        for (std::size_t slot = 0; slot < kSpawnSlots; ++slot) {
            if (missingClasses_[id][slot]) {
                line += gap;
                line += SpawnSlotClass(static_cast<SpawnSlotId>(slot));
                gap = " ";
            }
        }
        line += ")";
        // Reset, so that the next report counts only later skips.
        skippedSpawns_[id] = 0;
        missingClasses_[id].reset();
    }
    if (line.empty()) {
        return;
    }
    std::string name;
    for (char16_t unit : scriptName_) {
        // Each UTF-16 unit outside printable ASCII becomes one '?', so a surrogate pair gives two.
        name.push_back(unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?');
    }
    std::fprintf(stderr, "stage script \"%s\": spawn events whose classes are not registered yet (id x count):%s\n",
                 name.c_str(), line.c_str());
#endif
}
