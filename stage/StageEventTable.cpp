/*
 * Maps event ids to handlers by folding three separate id ranges into one dense array. Set and
 * Find both go through SlotOf and test for its out-of-range result before they index, since that
 * result is one past the last slot.
 */
#include "stage/StageEventTable.h"

namespace {
// Whether id lies in first..last, without overflow for any i32.
bool InRange(std::int32_t id, std::int32_t first, std::int32_t last) {
    return id >= first && id <= last;
}
}  // namespace

StageEventTable& StageEventTable::Global() {
    static StageEventTable table = [] {
        StageEventTable filled;
        RegisterStageEventHandlers(filled);
        return filled;
    }();
    return table;
}

std::size_t StageEventTable::SlotOf(std::int32_t id) {
    if (IsSpawn(id)) {
        return static_cast<std::size_t>(id - kSpawnFirst);
    }
    if (InRange(id, kBackGroundFirst, kBackGroundLast)) {
        // Spawns fill slots 0 to 76, so id 1000 lands on slot 77 and id 2000 on slot 106.
        return kBackGroundSlot + static_cast<std::size_t>(id - kBackGroundFirst);
    }
    if (InRange(id, kCamera, kFlowLast)) {
        return kCameraSlot + static_cast<std::size_t>(id - kCamera);
    }
    return kSlots;
}

bool StageEventTable::Set(std::int32_t id, StageEventHandler handler) {
    const std::size_t slot = SlotOf(id);
    if (slot == kSlots) {
        return false;
    }
    handlers_[slot] = handler;
    return true;
}

bool StageEventTable::SetAll(std::span<const StageEventBinding> bindings) {
    bool all = true;
    for (const StageEventBinding& binding : bindings) {
        // Set stands before the && so that a refused id does not stop the later bindings from
        // being registered.
        all = Set(binding.id, binding.handler) && all;
    }
    return all;
}

StageEventHandler StageEventTable::Find(std::int32_t id) const {
    const std::size_t slot = SlotOf(id);
    return slot == kSlots ? nullptr : handlers_[slot];
}
