#include "stage/FlowEvents.h"

#include <cstdint>
#include <type_traits>

#include "engine/core/GameState.h"
#include "stage/InputKeyChecker.h"
#include "stage/StageControl.h"
#include "stage/StageEventTable.h"

namespace {

PlayState& Play() { return GameState::Instance().play; }

// Flag indices are compared unsigned, so negative ones fall outside too.
std::uint32_t FlagIndex(std::int32_t parameter) { return static_cast<std::uint32_t>(parameter); }
constexpr std::uint32_t kFlags = std::extent_v<decltype(PlayState::scriptFlags)>;

// The conditional jumps go to p1 when their count reaches p0.
void JumpToP1If(bool taken, const StageEvent& event, StageEventContext& context) {
    if (taken) {
        context.control.JumpTo(event.I32(1));
    }
}

void Jump(const StageEvent& event, StageEventContext& context) {
    context.control.JumpTo(event.I32(0));
}

// Dead enemies count until the update pass unlinks them, and so do secret
// boxes: the wave is over only when layer 2 is empty.
void JumpWhenNoEnemies(const StageEvent& event, StageEventContext& context) {
    if (context.tasks == nullptr || context.tasks->CountInLayer(TaskLayer::Enemy) == 0) {
        context.control.JumpTo(event.I32(0));
    }
}

void JumpOnMedals(const StageEvent& event, StageEventContext& context) {
    const auto medals = static_cast<std::int32_t>(Play().current.medal);
    JumpToP1If(medals >= event.I32(0), event, context);
}

// The counters are bytes: their sum wraps as a byte and reads signed, so 200
// secrets count as -56.
void JumpOnSecrets(const StageEvent& event, StageEventContext& context) {
    const StageStartRecord& run = Play().current;
    const auto sum = static_cast<std::int8_t>(static_cast<std::uint8_t>(run.secretBoxes + run.secretRings));
    JumpToP1If(sum >= event.I32(0), event, context);
}

void JumpOnSecretBoxes(const StageEvent& event, StageEventContext& context) {
    const auto boxes = static_cast<std::int8_t>(Play().current.secretBoxes);
    JumpToP1If(boxes >= event.I32(0), event, context);
}

void JumpOnFlag(const StageEvent& event, StageEventContext& context) {
    const std::uint32_t flag = FlagIndex(event.I32(0));
    JumpToP1If(flag < kFlags && Play().scriptFlags[flag] != 0, event, context);
}

void MarkLoop(const StageEvent& event, StageEventContext& context) {
    context.control.SetLoopMark(event.I32(0));
}

void Loop(const StageEvent&, StageEventContext& context) { context.control.JumpToLoopMark(); }

void WaitForButton(const StageEvent& event, StageEventContext& context) {
    if (context.tasks != nullptr) {
        context.tasks->CreateFront<InputKeyChecker>(InputKeyChecker::kLayer, event.I32(0), event.I32(1));
    }
}

void SetFlag(const StageEvent& event, StageEventContext&) {
    const std::uint32_t flag = FlagIndex(event.I32(1));
    if (flag < kFlags) {
        Play().scriptFlags[flag] = event.I32(0) != 0 ? 1 : 0;
    }
}

// 2015 to 2017 are no events.
constexpr StageEventBinding kFlowEvents[] = {
    {2001, Jump},
    {2002, JumpWhenNoEnemies},
    {2003, JumpOnMedals},
    {2004, JumpOnSecrets},
    {2005, JumpOnSecretBoxes},
    {2006, JumpOnFlag},
    {2007, MarkLoop},
    {2008, Loop},
    {2009, WaitForButton},
    {2010, SetFlag},
};

}  // namespace

void RegisterFlowEvents(StageEventTable& table) { table.SetAll(kFlowEvents); }
