#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/MemoryPool.h"
#include "engine/core/Task.h"

class EnemyBase;
class PaletteFade;

// What a constructor that a spawn event calls takes, and what it makes. A
// parent or a segment ahead is passed as a reference: a part is only ever
// made for an object that exists.
template <class Made, class... Args>
struct SpawnArgs {};

namespace spawnargs {
// x, y, angle, speed, level
using Plain = SpawnArgs<EnemyBase, float, float, float, float, std::uint8_t>;
// x, y, angle, speed, start delay, count, turn rate, level
using Curve = SpawnArgs<EnemyBase, float, float, float, float, std::int32_t, std::int32_t, float, std::uint8_t>;
// x, y, angle, speed, count, homing flag, level
using Brake = SpawnArgs<EnemyBase, float, float, float, float, std::int32_t, std::uint8_t, std::uint8_t>;
// x, y, angle, speed, count, level
using Counted = SpawnArgs<EnemyBase, float, float, float, float, std::int32_t, std::uint8_t>;
// x, y, angle, speed, flag, level
using FlaggedPlain = SpawnArgs<EnemyBase, float, float, float, float, std::uint8_t, std::uint8_t>;
// x, y, angle, speed, value, level
using Valued = SpawnArgs<EnemyBase, float, float, float, float, float, std::uint8_t>;
// x, y, angle, speed, start delay, count, turn rate, flag, level
using FlaggedCurve =
    SpawnArgs<EnemyBase, float, float, float, float, std::int32_t, std::int32_t, float, std::uint8_t, std::uint8_t>;
// x, y, angle, speed, level, mirror
using Mirrored = SpawnArgs<EnemyBase, float, float, float, float, std::uint8_t, std::uint8_t>;
// segment ahead, head, angle
using Segment = SpawnArgs<EnemyBase, EnemyBase&, EnemyBase&, float>;
// parent
using Part = SpawnArgs<EnemyBase, EnemyBase&>;
// parent, side
using SidePart = SpawnArgs<EnemyBase, EnemyBase&, std::uint8_t>;
// parent, side, angle
using AngledSidePart = SpawnArgs<EnemyBase, EnemyBase&, std::uint8_t, float>;
// parent, an index (orbit phase, arm index)
using IndexedPart = SpawnArgs<EnemyBase, EnemyBase&, std::int32_t>;
// parent, ring angle, ring radius, spin, armoured
using RingPart = SpawnArgs<EnemyBase, EnemyBase&, float, float, float, std::uint8_t>;
// hull, strong, dx, dy, level
using HullGun = SpawnArgs<EnemyBase, EnemyBase&, std::uint8_t, float, float, std::uint8_t>;
// hull, dx, dy, level
using HullPart = SpawnArgs<EnemyBase, EnemyBase&, float, float, std::uint8_t>;
// hull, dx, dy, level, turn
using HullTurret = SpawnArgs<EnemyBase, EnemyBase&, float, float, std::uint8_t, std::uint8_t>;
// wing, the hull's serial id, flag or gun index
using WingPart = SpawnArgs<EnemyBase, EnemyBase&, std::int32_t, std::uint8_t>;
// carrier, dx, dy, lifetime, level
using CarrierPart = SpawnArgs<EnemyBase, EnemyBase&, float, float, std::int32_t, std::uint8_t>;
// carrier, dx, dy, reverse, lifetime, level
using CarrierTurret = SpawnArgs<EnemyBase, EnemyBase&, float, float, std::uint8_t, std::int32_t, std::uint8_t>;
// x, y, angle, speed, image column (a plain task)
using Picture = SpawnArgs<Task, float, float, float, float, std::int32_t>;
// x, y, angle, speed, lifetime (a plain task)
using Shadow = SpawnArgs<Task, float, float, float, float, std::int32_t>;
// (a plain task with the Task defaults)
using NoArguments = SpawnArgs<Task>;
// darkening frames, recovery frames (a palette fade, for stage event 1024)
using Fade = SpawnArgs<PaletteFade, std::int32_t, std::int32_t>;
}  // namespace spawnargs

// Every constructor that a spawn event calls, and the stage-6 boss's black
// fade that the background event 1024 makes: slot, class, argument list.
#define CORVANE_SPAWN_SLOTS(SLOT)                               \
    SLOT(FlySmallCurve, FlySmall, Curve)                        \
    SLOT(FlySmallBrake, FlySmall, Brake)                        \
    SLOT(FlySmall2Curve, FlySmall2, Curve)                      \
    SLOT(FlySmall2Brake, FlySmall2, Brake)                      \
    SLOT(FlySmall3Curve, FlySmall3, Curve)                      \
    SLOT(FlySmall3Brake, FlySmall3, Brake)                      \
    SLOT(FlySmall4Curve, FlySmall4, Curve)                      \
    SLOT(FlySmall4Brake, FlySmall4, Brake)                      \
    SLOT(FlySmall5Curve, FlySmall5, Curve)                      \
    SLOT(FlySmall5Brake, FlySmall5, Brake)                      \
    SLOT(EnemyZav2Curve, EnemyZav2, Curve)                      \
    SLOT(EnemyZav2Brake, EnemyZav2, Brake)                      \
    SLOT(SkyPlaneCurve, SkyPlane, Curve)                        \
    SLOT(SkyPlaneHoming, SkyPlane, Plain)                       \
    SLOT(SkyPlane2Curve, SkyPlane2, Curve)                      \
    SLOT(SkyPlane2Homing, SkyPlane2, Plain)                     \
    SLOT(SkyPlaneMiniCurve, SkyPlaneMini, Curve)                \
    SLOT(SkyPlaneMiniBrake, SkyPlaneMini, Brake)                \
    SLOT(FlyMedium, FlyMedium, Plain)                           \
    SLOT(FlyMedium2, FlyMedium2, Plain)                         \
    SLOT(FlyMedium3Curve, FlyMedium3, Curve)                    \
    SLOT(FlyMedium3Brake, FlyMedium3, Counted)                  \
    SLOT(FlyMedium4, FlyMedium4, Plain)                         \
    SLOT(FlyMedium5Curve, FlyMedium5, Curve)                    \
    SLOT(FlyMedium5Brake, FlyMedium5, Counted)                  \
    SLOT(FlyMedium6, FlyMedium6, Counted)                       \
    /* circling: x, y, angle, speed, delay, frames, turn rate, level */ \
    SLOT(SnakeHeadCircling, SnakeHead, Curve)                   \
    /* homing: x, y, angle, speed, frames, level */             \
    SLOT(SnakeHeadHoming, SnakeHead, Counted)                   \
    SLOT(SnakeBody, SnakeBody, Segment)                         \
    SLOT(SnakeTail, SnakeTail, Segment)                         \
    SLOT(FlyLarge, FlyLarge, Plain)                             \
    SLOT(FlyLargeFrontWing, FlyLargeFrontWing, SidePart)        \
    SLOT(FlyLargeTailWing, FlyLargeTailWing, SidePart)          \
    SLOT(EnemyKite, EnemyKite, Plain)                           \
    SLOT(EnemyKite2, EnemyKite2, Plain)                         \
    SLOT(EnemyKite2Wing, EnemyKite2Wing, SidePart)              \
    SLOT(EnemyKite3, EnemyKite3, Plain)                         \
    SLOT(EnemyKite3Wing, EnemyKite3Wing, SidePart)              \
    /* the flag is aimAtPlayer */                               \
    SLOT(EnemyZav, EnemyZav, FlaggedPlain)                      \
    SLOT(Pakapaka, Pakapaka, Plain)                             \
    SLOT(Hanetsume, Hanetsume, Counted)                         \
    SLOT(HanetsumeWing, HanetsumeWing, SidePart)                \
    SLOT(Kurage, Kurage, Plain)                                 \
    /* the value is the phase */                                \
    SLOT(Sakana, Sakana, Valued)                                \
    SLOT(Kirai, Kirai, Plain)                                   \
    SLOT(KiraiCatcher, KiraiCatcher, Counted)                   \
    SLOT(EnemyRotateDress, EnemyRotateDress, Plain)             \
    /* the flag is armoured */                                  \
    SLOT(EnemyStoneSmall, EnemyStoneSmall, FlaggedCurve)        \
    SLOT(SemiBoss, SemiBoss, Plain)                             \
    SLOT(SemiBossBooster, SemiBossBooster, SidePart)            \
    SLOT(SemiBossWing, SemiBossWing, AngledSidePart)            \
    SLOT(SemiBoss3_2, SemiBoss3_2, Plain)                       \
    SLOT(SemiBoss3_2Wing, SemiBoss3_2Wing, SidePart)            \
    SLOT(SemiBoss3_2TailWing, SemiBoss3_2TailWing, SidePart)    \
    SLOT(SemiBoss3_2Tail, SemiBoss3_2Tail, Part)                \
    SLOT(SemiBoss5_2, SemiBoss5_2, Plain)                       \
    SLOT(SemiBoss5_2Sakura, SemiBoss5_2Sakura, Plain)           \
    SLOT(SemiBoss6, SemiBoss6, Plain)                           \
    SLOT(SemiBoss6Wing, SemiBoss6Wing, SidePart)                \
    /* the index is the orbit phase */                          \
    SLOT(SemiBoss6Head, SemiBoss6Head, IndexedPart)             \
    SLOT(Boss1, Boss1, Plain)                                   \
    SLOT(Boss1Parts, Boss1Parts, SidePart)                      \
    SLOT(Boss1PartsLarge, Boss1PartsLarge, SidePart)            \
    /* the parent is the segment ahead: Boss1 or a Boss1Tail */ \
    SLOT(Boss1Tail, Boss1Tail, Part)                            \
    SLOT(Boss1Wing, Boss1Wing, SidePart)                        \
    SLOT(Boss2, Boss2, Plain)                                   \
    SLOT(Boss2LargeParts, Boss2LargeParts, RingPart)            \
    SLOT(Boss3, Boss3, Mirrored)                                \
    SLOT(Boss3Gun, Boss3Gun, HullGun)                           \
    SLOT(Boss3Gun2, Boss3Gun2, HullPart)                        \
    SLOT(Boss3Booster, Boss3Booster, HullPart)                  \
    SLOT(Boss3RotateGun, Boss3RotateGun, HullTurret)            \
    SLOT(Boss3GunLightning, Boss3GunLightning, HullPart)        \
    SLOT(Boss3Core, Boss3Core, HullPart)                        \
    SLOT(Boss3_2, Boss3_2, Plain)                               \
    SLOT(Boss4, Boss4, Plain)                                   \
    SLOT(Boss4TopWing, Boss4TopWing, SidePart)                  \
    SLOT(Boss4BottomWing, Boss4BottomWing, SidePart)            \
    SLOT(Boss4Booster, Boss4Booster, SidePart)                  \
    SLOT(Boss4Wing, Boss4Wing, SidePart)                        \
    SLOT(Boss4WingBooster, Boss4WingBooster, WingPart)          \
    SLOT(Boss4WingGun, Boss4WingGun, WingPart)                  \
    SLOT(Boss5Branch, Boss5Branch, Picture)                     \
    SLOT(Boss5Flower, Boss5Flower, Plain)                       \
    SLOT(Boss5Bud, Boss5Bud, Plain)                             \
    SLOT(Boss5, Boss5, Plain)                                   \
    /* the index is the arm index */                            \
    SLOT(Boss5Hand, Boss5Hand, IndexedPart)                     \
    SLOT(Boss5Uja, Boss5Uja, Part)                              \
    SLOT(Boss6, Boss6, Plain)                                   \
    SLOT(Boss6Spider, Boss6Spider, CarrierPart)                 \
    SLOT(Boss6RotateGun, Boss6RotateGun, CarrierTurret)         \
    SLOT(Boss6LargeGun, Boss6LargeGun, CarrierPart)             \
    SLOT(Boss6Shadow, Boss6Shadow, Shadow)                      \
    SLOT(Boss6ShadowOverRender, Boss6ShadowOverRender, NoArguments) \
    SLOT(Boss6ShadowBlackFade, Boss6ShadowBlackFade, Fade)      \
    SLOT(Boss6_2, Boss6_2, Plain)                               \
    SLOT(Boss7, Boss7, Plain)                                   \
    SLOT(RockTracer, RockTracer, Plain)                         \
    SLOT(RockLittle, RockLittle, Plain)                         \
    SLOT(RockSmall, RockSmall, Plain)                           \
    SLOT(RockLarge, RockLarge, Plain)

enum class SpawnSlotId : std::uint8_t {
#define CORVANE_SPAWN_SLOT_ID(slot, cls, args) slot,
    CORVANE_SPAWN_SLOTS(CORVANE_SPAWN_SLOT_ID)
#undef CORVANE_SPAWN_SLOT_ID
    Count
};
inline constexpr std::size_t kSpawnSlots = static_cast<std::size_t>(SpawnSlotId::Count);

// The class a slot makes, as the game names it.
const char* SpawnSlotClass(SpawnSlotId slot);

// A slot's name in code, carrying its argument list: spawn::FlySmallCurve.
template <SpawnSlotId Id, class List>
struct SpawnSlot {};

namespace spawn {
#define CORVANE_SPAWN_SLOT_NAME(slot, cls, args) \
    inline constexpr SpawnSlot<SpawnSlotId::slot, spawnargs::args> slot{};
CORVANE_SPAWN_SLOTS(CORVANE_SPAWN_SLOT_NAME)
#undef CORVANE_SPAWN_SLOT_NAME
}  // namespace spawn

// Calls visit(spawn::X) for every slot, in the order of the list.
template <class Visit>
void ForEachSpawnSlot(Visit&& visit) {
#define CORVANE_SPAWN_SLOT_VISIT(slot, cls, args) visit(spawn::slot);
    CORVANE_SPAWN_SLOTS(CORVANE_SPAWN_SLOT_VISIT)
#undef CORVANE_SPAWN_SLOT_VISIT
}

class SpawnFactory;
// Every enemy and boss class registers its constructors from a function of
// its own, which this calls; see SpawnFactory.
void RegisterSpawnClasses(SpawnFactory& factory);

// The one table from which the spawn events make their objects: a slot per
// constructor that an event calls. A slot's make function allocates from the
// task pool and constructs, and links nothing (the events link, in their
// own order); it yields null when the pool lacks room. An empty slot yields
// null too, so a class that is not built yet is skipped exactly like an
// allocation that failed. Each slot also keeps a type test, by which the
// events find the objects of its class again (a class that is not
// registered is never found).
//
// A class joins in its own registration function, one call per constructor:
//     void RegisterSmallFighters(SpawnFactory& factory) {
//         factory.Register<FlySmall>(spawn::FlySmallCurve);
//         factory.Register<FlySmall>(spawn::FlySmallBrake);
//         ...
//     }
// and that function gets one line in RegisterSpawnClasses. The slot fixes
// the argument list, so a constructor that does not take it is a compile
// error; nothing in this table or in the events changes. A parent passed to
// a part may not be linked yet: a part reads its position, level and serial
// id, nothing of its place in the task list.
class SpawnFactory {
public:
    // The table the spawn events use, filled by RegisterSpawnClasses on first
    // use.
    static SpawnFactory& Global();

    // Fills the slot with T's constructor and T's type test.
    template <class T, SpawnSlotId Id, class Made, class... Args>
    void Register(SpawnSlot<Id, SpawnArgs<Made, Args...>> slot) {
        static_assert(std::is_base_of_v<Made, T>, "the slot makes a different family");
        static_assert(std::is_constructible_v<T, Args...>, "the class has no constructor with the slot's arguments");
        static_assert(alignof(T) <= MemoryPool::kUnitBytes, "task pool blocks are aligned to 8 bytes");
        Set(
            slot, [](Args... args) -> Made* { return new T(args...); },
            [](Task* task) -> Made* { return dynamic_cast<T*>(task); });
    }

    // Fills a slot with a make function and type test of one's own.
    template <SpawnSlotId Id, class Made, class... Args>
    void Set(SpawnSlot<Id, SpawnArgs<Made, Args...>>, std::type_identity_t<Made* (*)(Args...)> make,
             std::type_identity_t<Made* (*)(Task*)> cast) {
        Entry& entry = entries_[Index(Id)];
        entry.make = reinterpret_cast<Erased>(make);
        entry.cast = reinterpret_cast<Erased>(cast);
    }

    // Back to the empty slot of a class not built yet.
    void Clear(SpawnSlotId slot) { entries_[Index(slot)] = Entry{}; }
    bool Has(SpawnSlotId slot) const { return entries_[Index(slot)].make != nullptr; }

    // A new object, not linked; null when the slot is empty or the pool lacks
    // room.
    template <SpawnSlotId Id, class Made, class... Args>
    Made* Make(SpawnSlot<Id, SpawnArgs<Made, Args...>>, std::type_identity_t<Args>... args) const {
        const auto make = reinterpret_cast<Made* (*)(Args...)>(entries_[Index(Id)].make);
        return make != nullptr ? make(args...) : nullptr;
    }

    // The task as the slot's class, or null (always null from an empty slot).
    template <SpawnSlotId Id, class Made, class... Args>
    Made* Cast(SpawnSlot<Id, SpawnArgs<Made, Args...>>, Task* task) const {
        const auto cast = reinterpret_cast<Made* (*)(Task*)>(entries_[Index(Id)].cast);
        return cast != nullptr && task != nullptr ? cast(task) : nullptr;
    }

private:
    // Function pointers convert to one another and back unchanged; each slot
    // stores its own two as this and casts them back to its own types.
    using Erased = void (*)();
    struct Entry {
        Erased make = nullptr;
        Erased cast = nullptr;
    };
    static constexpr std::size_t Index(SpawnSlotId slot) { return static_cast<std::size_t>(slot); }

    Entry entries_[kSpawnSlots] = {};
};
