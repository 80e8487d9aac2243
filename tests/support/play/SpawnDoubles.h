#pragma once

// Recording doubles for every slot of the spawn factory: each make call is
// counted and can be told to fail; each object made is a real task from the
// task pool (an EnemyBase, or a plain Task for the slots that make one) that
// logs its slot, every argument as it received it, its serial id and its
// parent's (or, for the fade's slot, a palette fade). The doubles stand still and nothing hits them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TaskManager.h"
#include "play/CollisionRects.h"
#include "play/EnemyBase.h"
#include "play/PaletteFade.h"
#include "stage/SpawnFactory.h"

// One argument as the make function received it.
struct SpawnArg {
    enum class Kind : std::uint8_t { F32, I32, U8, Object };
    Kind kind;
    std::uint32_t bits;  // the f32's bits, the i32, the byte, or the object's serial id
};

// One object a double made.
struct SpawnRecord {
    SpawnSlotId slot;
    std::int32_t serialId;  // -1 for a plain task
    std::int32_t parentId;  // the serial id of the first object argument, -1 without one
    std::vector<SpawnArg> args;
};

namespace SpawnDoubles {
// Puts a double in every slot of the factory.
void Install(SpawnFactory& factory);
// Empties the log and forgets the failures; calls count from 1 again.
void Reset();
// The n-th make call after the last Reset yields null without allocating.
void FailCall(int n);
int Calls();
const std::vector<SpawnRecord>& Log();
}  // namespace SpawnDoubles

class RecordedEnemy final : public EnemyBase {
public:
    RecordedEnemy(SpawnSlotId slot, std::vector<SpawnArg> args);
    std::int32_t GetWeaponId() override { return 0; }
    CollisionBase<float>* GetCollisionRects() override { return &shape; }
    void Move() override {}
    void Act() override {}
    void Draw() override {}

    SpawnSlotId slot;
    CollisionRects<float, 1> shape;
};

class RecordedTask final : public Task {
public:
    RecordedTask(SpawnSlotId slot, std::vector<SpawnArg> args);
    void Update() override {}
    void Draw() override {}

    SpawnSlotId slot;
};

// The black fade's double: a fade that, like the stage-6 boss's, saves all
// three palettes when made and keeps them; it changes no colours.
class RecordedFade final : public PaletteFade {
public:
    RecordedFade(SpawnSlotId slot, std::vector<SpawnArg> args);
    void Update() override {}
    void Draw() override {}
    bool Keeps(PalettePass) const override { return true; }
    void ReadSaved(PalettePass pass, PaletteEntries& out) const override;
    void WriteSaved(PalettePass pass, const PaletteEntries& palette) override;

    SpawnSlotId slot;
    PaletteEntries saved[kPalettePasses];
};

// The slot of a task a double made; false for any other task.
bool RecordedSlot(const Task* task, SpawnSlotId& slot);

// A layer's tasks front to back: "Class#serial" for a recorded enemy,
// "Class" for a recorded plain task, `other` for any other task. A run of
// one class whose serial ids step by one either way reads "Class#a..b".
std::string LayerContents(const TaskManager& tasks, int layer, const char* other = "other");
