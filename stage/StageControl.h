#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "stage/StageEvent.h"
#include "stage/SpawnFactory.h"
#include "stage/StageEventTable.h"

class PackFileReader;
class TaskManager;

// The running stage event script: every event by its frame, and the script's
// own clock. StageControlUpdater runs one script frame per game frame.
//
// Frames are i32 and every step of the clock wraps modulo 2^32, so no script
// value can overflow it.
class StageControl {
public:
    // A multimap keeps events of equal frames in the order they were
    // inserted, which is file order.
    using EventMap = std::multimap<std::int32_t, StageEvent>;

    StageControl() = default;
    StageControl(const StageControl&) = delete;
    StageControl& operator=(const StageControl&) = delete;
    ~StageControl() { Clear(); }

    // Replaces the script by the named entry of the pack and restarts the
    // clock at 0. A missing entry returns false and changes nothing; so does
    // one larger than kMaxScriptBytes, which is also reported on the
    // standard error.
    bool LoadEvents(PackFileReader* pack, std::u16string_view name);

    // 400,000 events, far more than the longest stage needs: every event
    // costs several times its 40 bytes once in the map, so a hostile entry
    // of gigabytes must not be taken in.
    static constexpr std::uint32_t kMaxScriptBytes = 16u << 20;
    // Runs the events of currentFrame, in file order, into `tasks`, then
    // advances currentFrame by one.
    void RunEvents(TaskManager* tasks);
    // Back to the constructed state: no events, frame and loop mark 0.
    void Clear();

    // The jump convention: the frame after this one runs `target`.
    void JumpTo(std::int32_t target) { currentFrame = Wrapped(target, -1); }
    // The loop mark is stored one below the frame that named it ...
    void SetLoopMark(std::int32_t frame) { loopMark = Wrapped(frame, -1); }
    // ... and the loop jumps to the stored mark, so every repetition runs the
    // frame before the named one again.
    void JumpToLoopMark() { JumpTo(loopMark); }

    static std::int32_t Wrapped(std::int32_t frame, std::int32_t step) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) +
                                         static_cast<std::uint32_t>(step));
    }

    // Debug builds count the spawn events that met a class not registered
    // yet, by id with the classes met, and report them once per script:
    // when it is replaced or cleared.
    using SpawnSlotSet = std::bitset<kSpawnSlots>;
    void NoteUnregisteredSpawn(std::int32_t id, const SpawnSlotSet& missing);

    EventMap events;
    std::int32_t currentFrame = 0;
    std::int32_t loopMark = 0;

private:
    void ReportUnregisteredSpawns();

    // The events of the frame being run, copied out of the map so that a
    // handler may change the script while they run; kept for its capacity.
    std::vector<StageEvent> running_;
    std::u16string scriptName_;
    std::uint32_t skippedSpawns_[StageEventTable::kSpawnIds] = {};
    SpawnSlotSet missingClasses_[StageEventTable::kSpawnIds];
};
