#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "stage/StageEvent.h"

class BackGroundView;
class StageControl;
class TaskManager;

// What an event handler works on: the script that runs it (the flow events
// move its clock), the task manager the new tasks go into, and the
// background view the background events drive.
struct StageEventContext {
    StageControl& control;
    TaskManager* tasks;
    BackGroundView* backGround;
};

using StageEventHandler = void (*)(const StageEvent& event, StageEventContext& context);

// One line of a group's registration table.
struct StageEventBinding {
    std::int32_t id;
    StageEventHandler handler;
};

// The dispatcher's one table from event id to handler, over the three id
// ranges that carry events: spawns, background, flow. An id whose handler is
// not (yet) set does nothing, like a spawn whose allocation failed, and the
// script goes on.
//
// Each group of events registers its handlers from its own Register...Events
// function, usually with SetAll over a table of bindings;
// RegisterStageEventHandlers calls them all when the global table is first
// used.
class StageEventTable {
public:
    static constexpr std::int32_t kSpawnFirst = 0;
    static constexpr std::int32_t kSpawnLast = 76;
    static constexpr std::int32_t kBackGroundFirst = 1000;
    static constexpr std::int32_t kBackGroundLast = 1028;
    static constexpr std::int32_t kCamera = 2000;
    static constexpr std::int32_t kFlowFirst = 2001;
    static constexpr std::int32_t kFlowLast = 2030;
    static constexpr std::size_t kSpawnIds = kSpawnLast - kSpawnFirst + 1;

    // The table every script runs with, filled on first use.
    static StageEventTable& Global();

    // Sets (or, with null, clears) the handler of an id; false, with nothing
    // changed, for an id outside the ranges.
    bool Set(std::int32_t id, StageEventHandler handler);
    // Set for every line of a group's table; false when any id was refused.
    bool SetAll(std::span<const StageEventBinding> bindings);
    // Null when the id has no handler or lies outside the ranges.
    StageEventHandler Find(std::int32_t id) const;

    // Compared as unsigned, so negative ids are no spawns.
    static bool IsSpawn(std::int32_t id) {
        static_assert(kSpawnFirst == 0);
        return static_cast<std::uint32_t>(id) <= static_cast<std::uint32_t>(kSpawnLast);
    }

private:
    static constexpr std::size_t kBackGroundSlot = kSpawnIds;
    static constexpr std::size_t kCameraSlot = kBackGroundSlot + (kBackGroundLast - kBackGroundFirst + 1);
    static constexpr std::size_t kSlots = kCameraSlot + (kFlowLast - kCamera + 1);
    // The slot of an id, or kSlots for an id outside the ranges.
    static std::size_t SlotOf(std::int32_t id);

    StageEventHandler handlers_[kSlots] = {};
};

// Fills a table with every handler the game has; each group of events adds
// its own Register...Events call here.
void RegisterStageEventHandlers(StageEventTable& table);
