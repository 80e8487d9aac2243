#include "support/play/SpawnDoubles.h"

#include "engine/core/GameState.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

struct Recorder {
    std::vector<SpawnRecord> log;
    std::vector<int> failing;
    int calls = 0;
};
Recorder& State() {
    static Recorder recorder;
    return recorder;
}

// False for a call that was told to fail.
bool TakeCall() {
    Recorder& r = State();
    // Refused calls are counted too: after FailCall(2) the second call fails and the third is
    // still number 3.
    const int call = ++r.calls;
    return std::find(r.failing.begin(), r.failing.end(), call) == r.failing.end();
}

// Keeps the exact bits, so 0.0f and -0.0f are logged as different arguments.
SpawnArg ArgOf(float value) { return {SpawnArg::Kind::F32, std::bit_cast<std::uint32_t>(value)}; }
SpawnArg ArgOf(std::int32_t value) { return {SpawnArg::Kind::I32, static_cast<std::uint32_t>(value)}; }
SpawnArg ArgOf(std::uint8_t value) { return {SpawnArg::Kind::U8, value}; }
SpawnArg ArgOf(EnemyBase& object) { return {SpawnArg::Kind::Object, static_cast<std::uint32_t>(object.serialId)}; }

std::int32_t FirstObject(const std::vector<SpawnArg>& args) {
    for (const SpawnArg& arg : args) {
        if (arg.kind == SpawnArg::Kind::Object) {
            return static_cast<std::int32_t>(arg.bits);
        }
    }
    return -1;
}

template <class Slot>
struct Double;
template <SpawnSlotId Id, class Made, class... Args>
struct Double<SpawnSlot<Id, SpawnArgs<Made, Args...>>> {
    static Made* Make(Args... args) {
        if (!TakeCall()) {
            return nullptr;
        }
        // Braces evaluate the pack from left to right, so the log keeps the parameter order.
        std::vector<SpawnArg> received{ArgOf(args)...};
        if constexpr (std::is_same_v<Made, EnemyBase>) {
            return new RecordedEnemy(Id, std::move(received));
        } else if constexpr (std::is_same_v<Made, PaletteFade>) {
            return new RecordedFade(Id, std::move(received));
        } else {
            return new RecordedTask(Id, std::move(received));
        }
    }
    // The slot id settles which class Make built, so the static_cast is reached only by a task of
    // this very slot.
    static Made* Cast(Task* task) {
        SpawnSlotId slot{};
        return RecordedSlot(task, slot) && slot == Id ? static_cast<Made*>(task) : nullptr;
    }
};

}  // namespace

RecordedEnemy::RecordedEnemy(SpawnSlotId slot, std::vector<SpawnArg> args)
    : EnemyBase(1, 0.0f, 0.0f, 0), slot(slot) {
    hurtsPlayer = hitByNormal = hitByAnchored = anchorable = 0;
    // Must be read before args is moved into the record below, which leaves nothing to search.
    const std::int32_t parent = FirstObject(args);
    State().log.push_back({slot, serialId, parent, std::move(args)});
}

RecordedTask::RecordedTask(SpawnSlotId slot, std::vector<SpawnArg> args) : slot(slot) {
    State().log.push_back({slot, -1, FirstObject(args), std::move(args)});
}

RecordedFade::RecordedFade(SpawnSlotId slot, std::vector<SpawnArg> args)
    : PaletteFade(Kind::ShadowBlackFade), slot(slot) {
    // The palettes are copied at construction, so later changes to the game's images don't reach
    // them.
    for (int pass = 0; pass < kPalettePasses; ++pass) {
        std::memcpy(saved[pass], PassImage(GameState::Instance(), static_cast<PalettePass>(pass)).palette,
                    sizeof saved[pass]);
    }
    State().log.push_back({slot, -1, -1, std::move(args)});
}

void RecordedFade::ReadSaved(PalettePass pass, PaletteEntries& out) const {
    // The parameter is a reference to an array, so sizeof covers the whole palette and not a
    // pointer.
    std::memcpy(out, saved[static_cast<int>(pass)], sizeof out);
}

void RecordedFade::WriteSaved(PalettePass pass, const PaletteEntries& palette) {
    std::memcpy(saved[static_cast<int>(pass)], palette, sizeof palette);
}

// Leaves slot untouched when it returns false, as it does for a null task.
bool RecordedSlot(const Task* task, SpawnSlotId& slot) {
    if (const auto* enemy = dynamic_cast<const RecordedEnemy*>(task)) {
        slot = enemy->slot;
        return true;
    }
    if (const auto* plain = dynamic_cast<const RecordedTask*>(task)) {
        slot = plain->slot;
        return true;
    }
    if (const auto* fade = dynamic_cast<const RecordedFade*>(task)) {
        slot = fade->slot;
        return true;
    }
    return false;
}

namespace SpawnDoubles {

void Install(SpawnFactory& factory) {
    ForEachSpawnSlot([&]<class Slot>(Slot slot) { factory.Set(slot, &Double<Slot>::Make, &Double<Slot>::Cast); });
}

void Reset() {
    Recorder& r = State();
    r.log.clear();
    r.failing.clear();
    r.calls = 0;
}

// Numbers start at 1 and one already passed has no effect; call it after Reset, which clears the
// list.
void FailCall(int n) { State().failing.push_back(n); }
int Calls() { return State().calls; }
// This is the live log: a later make call may reallocate it, so don't hold references to its
// records.
const std::vector<SpawnRecord>& Log() { return State().log; }

}  // namespace SpawnDoubles

namespace {

// One entry of a layer's contents: a task, or a run of one class whose
// serial ids step by one in one direction.
struct Run {
    std::string name;
    std::int32_t first = -1, last = -1;  // serial ids; -1 for none

    bool TakesNext(const Run& next) const {
        if (name != next.name || last < 0 || next.first < 0) {
            return false;
        }
        // A single entry may grow either way, but the second fixes the direction: 5, 6 takes 7,
        // while a following 5 starts a new run.
        const std::int32_t step = next.first - last;
        return (step == 1 || step == -1) && (first == last || (last > first) == (step > 0));
    }
};

}  // namespace

std::string LayerContents(const TaskManager& tasks, int layer, const char* other) {
    std::vector<Run> runs;
    // The list runs on into other layers, hence the layer check. Dead tasks still linked are
    // listed too.
    for (const Task* t = tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
        Run next{other};
        SpawnSlotId slot{};
        if (RecordedSlot(t, slot)) {
            const auto* enemy = dynamic_cast<const RecordedEnemy*>(t);
            const std::int32_t serial = enemy != nullptr ? enemy->serialId : -1;
            next = {SpawnSlotClass(slot), serial, serial};
        }
        if (!runs.empty() && runs.back().TakesNext(next)) {
            runs.back().last = next.first;
        } else {
            runs.push_back(next);
        }
    }
    std::string out;
    for (const Run& run : runs) {
        if (!out.empty()) {
            out += ' ';
        }
        out += run.name;
        // Serials 3, 4, 5 end as "#3..5", the reverse order as "#5..3", and a single one as "#3".
        if (run.first >= 0) {
            out += '#' + std::to_string(run.first);
            if (run.last != run.first) {
                out += ".." + std::to_string(run.last);
            }
        }
    }
    return out;
}
