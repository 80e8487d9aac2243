#include "stage/SpawnEvents.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/core/GameState.h"
#include "engine/core/TaskManager.h"
#include "play/EnemyBase.h"
#include "stage/SpawnFactory.h"
#include "stage/StageControl.h"
#include "stage/StageEventTable.h"

namespace {

// Where a new object goes in its layer.
enum class Place : std::uint8_t {
    Back,
    Front,
    // right after the last Boss5Branch of layer 2, else at its front
    AfterLastBranch,
};

// One spawn event at work: it makes the objects from the factory and links
// them, and notes the classes that are not registered yet for the script's
// debug report.
class SpawnRun {
public:
    SpawnRun(const StageEvent& event, StageEventContext& context)
        : event(event), context_(context), factory_(SpawnFactory::Global()) {}
    SpawnRun(const SpawnRun&) = delete;
    SpawnRun& operator=(const SpawnRun&) = delete;
    ~SpawnRun() {
        if (missing_.any()) {
            context_.control.NoteUnregisteredSpawn(event.id, missing_);
        }
    }

    // A new object, not linked yet; null when its class is not registered or
    // the pool lacks room.
    template <SpawnSlotId Id, class Made, class... Args>
    Made* Make(SpawnSlot<Id, SpawnArgs<Made, Args...>> slot, std::type_identity_t<Args>... args) {
        if (!Registered(Id) || context_.tasks == nullptr) {
            return nullptr;
        }
        return factory_.Make(slot, args...);
    }

    // The first object of the slot's class in the layer, as FindTaskOfClass
    // finds it.
    template <SpawnSlotId Id, class Made, class... Args>
    Made* FindFirst(SpawnSlot<Id, SpawnArgs<Made, Args...>> slot, int layer) {
        if (!Registered(Id) || context_.tasks == nullptr) {
            return nullptr;
        }
        for (Task* t = context_.tasks->FirstInLayer(layer); t != nullptr && t->layer <= layer; t = t->next) {
            if (Made* found = factory_.Cast(slot, t)) {
                return found;
            }
        }
        return nullptr;
    }

    // Links an object made earlier; nothing for one that was not made.
    void Link(Task* task, Place place, int layer = TaskLayer::Enemy) {
        if (task == nullptr) {
            return;
        }
        switch (place) {
            case Place::Back:
                context_.tasks->AddBack(task, layer);
                break;
            case Place::Front:
                context_.tasks->AddFront(task, layer);
                break;
            case Place::AfterLastBranch:
                if (Task* branch = LastBranch()) {
                    context_.tasks->InsertAfter(task, branch);
                } else {
                    context_.tasks->AddFront(task, TaskLayer::Enemy);
                }
                break;
        }
    }
    void Front(Task* task, int layer = TaskLayer::Enemy) { Link(task, Place::Front, layer); }
    void Back(Task* task) { Link(task, Place::Back); }
    void After(Task* task, Task* existing) {
        if (task != nullptr) {
            context_.tasks->InsertAfter(task, existing);
        }
    }

    const StageEvent& event;

private:
    bool Registered(SpawnSlotId slot) {
        if (factory_.Has(slot)) {
            return true;
        }
        missing_.set(static_cast<std::size_t>(slot));
        return false;
    }

    // The last branch anywhere in layer 2: the walk ends where the layer
    // does.
    Task* LastBranch() {
        Task* last = nullptr;
        for (Task* t = context_.tasks->FirstInLayer(TaskLayer::Enemy); t != nullptr && t->layer == TaskLayer::Enemy;
             t = t->next) {
            if (factory_.Cast(spawn::Boss5Branch, t) != nullptr) {
                last = t;
            }
        }
        return last;
    }

    StageEventContext& context_;
    const SpawnFactory& factory_;
    StageControl::SpawnSlotSet missing_;
};

// How an id's parameters become its constructor's arguments: p0, p1, ... in
// order, each read as its argument's type (f32, i32 or the low byte), except
// for one byte that the id itself gives, at its own position.
struct Form {
    static constexpr std::size_t kNoFlag = ~std::size_t{0};
    std::size_t arguments;
    std::size_t flagAt = kNoFlag;
    std::uint8_t flag = 0;
};
constexpr Form S{5};                // x, y, angle, speed, level p4
constexpr Form A{8};                // x, y, angle, speed, start delay p4, count p5, turn rate p6, level p7
constexpr Form B0{7, 5, 0};         // x, y, angle, speed, count p4, homing flag 0, level p5
constexpr Form B1{7, 5, 1};         // the same with homing flag 1
constexpr Form C{6};                // x, y, angle, speed, count p4, level p5
constexpr Form Aim1{6, 4, 1};       // x, y, angle, speed, aimAtPlayer 1, level p4
constexpr Form Aim0{6, 4, 0};       // the same with aimAtPlayer 0
constexpr Form Phase{6};            // x, y, angle, speed, phase p4 (f32), level p5
constexpr Form Column{5};           // x, y, angle, speed, image column p4 (i32)
constexpr Form Armoured1{9, 7, 1};  // A with armoured 1 between turn rate and level
constexpr Form Armoured0{9, 7, 0};  // A with armoured 0

template <class Arg>
Arg Parameter(const StageEvent& event, std::size_t index) {
    if constexpr (std::is_same_v<Arg, float>) {
        return event.F32(index);
    } else if constexpr (std::is_same_v<Arg, std::int32_t>) {
        return event.I32(index);
    } else {
        static_assert(std::is_same_v<Arg, std::uint8_t>, "parameters are read as f32, i32 or their low byte");
        return event.U8(index);
    }
}

template <Form F, class Arg, std::size_t I>
Arg Argument(const StageEvent& event) {
    if constexpr (I == F.flagAt) {
        static_assert(std::is_same_v<Arg, std::uint8_t>, "the fixed flag is a byte");
        return F.flag;
    } else {
        return Parameter<Arg>(event, I < F.flagAt ? I : I - 1);
    }
}

template <Form F, SpawnSlotId Id, class Made, class... Args>
Made* MakeFrom(SpawnRun& run, SpawnSlot<Id, SpawnArgs<Made, Args...>> slot) {
    static_assert(F.arguments == sizeof...(Args), "the form does not fit the slot's argument list");
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return run.Make(slot, Argument<F, Args, I>(run.event)...);
    }(std::index_sequence_for<Args...>{});
}

template <auto Slot, Form F, Place P = Place::Back>
void One(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    run.Link(MakeFrom<F>(run, Slot), P);
}

// Every id that makes one object.
constexpr StageEventBinding kSingleSpawns[] = {
    {0, One<spawn::FlySmallCurve, A>},
    {1, One<spawn::FlySmallBrake, B0>},
    {2, One<spawn::FlySmallBrake, B1>},
    {3, One<spawn::FlySmall2Curve, A>},
    {4, One<spawn::FlySmall2Brake, B0>},
    {5, One<spawn::FlySmall2Brake, B1>},
    {6, One<spawn::FlySmall3Curve, A>},
    {7, One<spawn::FlySmall3Brake, B0>},
    {8, One<spawn::FlySmall3Brake, B1>},
    {9, One<spawn::FlySmall4Curve, A>},
    {10, One<spawn::FlySmall4Brake, B0>},
    {11, One<spawn::FlySmall4Brake, B1>},
    {12, One<spawn::FlySmall5Curve, A>},
    {13, One<spawn::FlySmall5Brake, B0>},
    {14, One<spawn::FlySmall5Brake, B1>},
    {15, One<spawn::EnemyZav2Curve, A>},
    {16, One<spawn::EnemyZav2Brake, B0>},
    {17, One<spawn::EnemyZav2Brake, B1>},
    {18, One<spawn::SkyPlaneCurve, A>},
    {19, One<spawn::SkyPlaneHoming, S>},
    {20, One<spawn::SkyPlane2Curve, A>},
    {21, One<spawn::SkyPlane2Homing, S>},
    {22, One<spawn::SkyPlaneMiniCurve, A>},
    {23, One<spawn::SkyPlaneMiniBrake, B0>},
    {24, One<spawn::SkyPlaneMiniBrake, B1>},
    {27, One<spawn::SemiBoss5_2, S, Place::Front>},
    {28, One<spawn::SemiBoss5_2Sakura, S, Place::Front>},
    {34, One<spawn::Boss3_2, S, Place::Front>},
    {36, One<spawn::Boss5Branch, Column, Place::Front>},
    {37, One<spawn::Boss5Flower, S, Place::AfterLastBranch>},
    {38, One<spawn::Boss5Bud, S, Place::AfterLastBranch>},
    {40, One<spawn::Boss6, S, Place::Front>},
    {45, One<spawn::Boss6_2, S, Place::Front>},
    {46, One<spawn::Boss7, S, Place::Front>},
    {47, One<spawn::FlyMedium, S>},
    {48, One<spawn::FlyMedium2, S>},
    {49, One<spawn::FlyMedium3Brake, C>},
    {50, One<spawn::FlyMedium3Curve, A>},
    {51, One<spawn::FlyMedium4, S>},
    {52, One<spawn::FlyMedium5Brake, C>},
    {53, One<spawn::FlyMedium5Curve, A>},
    {54, One<spawn::FlyMedium6, C>},
    {58, One<spawn::EnemyKite, S>},
    {61, One<spawn::EnemyZav, Aim1>},
    {62, One<spawn::EnemyZav, Aim0>},
    {63, One<spawn::Pakapaka, S>},
    {65, One<spawn::Kurage, S>},
    {66, One<spawn::Sakana, Phase>},
    {67, One<spawn::Kirai, S, Place::Front>},
    {68, One<spawn::KiraiCatcher, C>},
    {69, One<spawn::EnemyRotateDress, S>},
    {70, One<spawn::EnemyStoneSmall, Armoured1, Place::Front>},
    {71, One<spawn::EnemyStoneSmall, Armoured0, Place::Front>},
    {72, One<spawn::RockTracer, S>},
    {73, One<spawn::RockTracer, S>},
    {74, One<spawn::RockLittle, S>},
    {75, One<spawn::RockSmall, S>},
    {76, One<spawn::RockLarge, S>},
};

// --- Objects with parts ----------------------------------------------------
// The parent is made first, so its serial id precedes its parts'; without it
// nothing of the event is made. A part that cannot be made is skipped.

constexpr std::uint8_t kSide1Then0[] = {1, 0};
constexpr std::uint8_t kSide0Then1[] = {0, 1};

// The part on each side in turn, each linked right after it is made.
template <class Slot>
void PartsOnSides(SpawnRun& run, Slot slot, EnemyBase& parent, std::span<const std::uint8_t> sides, Place place) {
    for (std::uint8_t side : sides) {
        run.Link(run.Make(slot, parent, side), place);
    }
}

// Up to `segments` segments made by make(segment ahead), the first following
// `first`, each put at the front of layer 2 as soon as it is made. The chain
// stops at the first segment that cannot be made, since the next one would
// have nothing to follow: the last segment made, or null when it stopped.
template <class MakeSegment>
EnemyBase* FrontChain(SpawnRun& run, EnemyBase& first, int segments, MakeSegment make) {
    EnemyBase* ahead = &first;
    for (int i = 0; i < segments; ++i) {
        EnemyBase* segment = make(*ahead);
        if (segment == nullptr) {
            return nullptr;
        }
        run.Front(segment);
        ahead = segment;
    }
    return ahead;
}

void SemiBossWithParts(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* boss = MakeFrom<S>(run, spawn::SemiBoss);
    if (boss == nullptr) {
        return;
    }
    PartsOnSides(run, spawn::SemiBossBooster, *boss, kSide1Then0, Place::Back);
    run.Back(boss);
    run.Back(run.Make(spawn::SemiBossWing, *boss, 1, 0.0f));
    run.Back(run.Make(spawn::SemiBossWing, *boss, 0, 180.0f));
}

void SemiBoss3_2WithParts(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* boss = MakeFrom<S>(run, spawn::SemiBoss3_2);
    if (boss == nullptr) {
        return;
    }
    run.Back(boss);
    PartsOnSides(run, spawn::SemiBoss3_2TailWing, *boss, kSide1Then0, Place::Back);
    PartsOnSides(run, spawn::SemiBoss3_2Wing, *boss, kSide1Then0, Place::Back);
    run.Back(run.Make(spawn::SemiBoss3_2Tail, *boss));
}

void SemiBoss6WithHeads(const StageEvent& event, StageEventContext& context,
                        std::span<const std::int32_t> headPhases) {
    SpawnRun run(event, context);
    EnemyBase* boss = MakeFrom<S>(run, spawn::SemiBoss6);
    if (boss == nullptr) {
        return;
    }
    run.Back(boss);
    PartsOnSides(run, spawn::SemiBoss6Wing, *boss, kSide1Then0, Place::Back);
    for (std::int32_t phase : headPhases) {
        run.Back(run.Make(spawn::SemiBoss6Head, *boss, phase));
    }
}

constexpr std::int32_t kOneHead[] = {0};
constexpr std::int32_t kThreeHeads[] = {0, 96, 192};

void SemiBoss6WithOneHead(const StageEvent& event, StageEventContext& context) {
    SemiBoss6WithHeads(event, context, kOneHead);
}

void SemiBoss6WithThreeHeads(const StageEvent& event, StageEventContext& context) {
    SemiBoss6WithHeads(event, context, kThreeHeads);
}

constexpr int kBoss1TailSegments = 5;

// The boss is linked after its arms and tail: the tail runs first in every
// frame, ahead of the enemies already there.
void Boss1WithParts(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* boss = MakeFrom<S>(run, spawn::Boss1);
    if (boss == nullptr) {
        return;
    }
    PartsOnSides(run, spawn::Boss1Parts, *boss, kSide0Then1, Place::Back);
    PartsOnSides(run, spawn::Boss1PartsLarge, *boss, kSide0Then1, Place::Back);
    FrontChain(run, *boss, kBoss1TailSegments,
               [&](EnemyBase& ahead) { return run.Make(spawn::Boss1Tail, ahead); });
    run.Back(boss);
    PartsOnSides(run, spawn::Boss1Wing, *boss, kSide1Then0, Place::Back);
}

// The four rings of Boss2's parts. Part k of a ring stands at ring angle
// k * 360 / parts (for 16, 20 and 36 parts exactly k * 22.5, 18 and 10); it
// is an eraser when (k & eraserMask) == 0 and the difficulty is at least
// eraserFrom.
struct Boss2Ring {
    std::int32_t parts;
    float radius;
    float spin;  // degrees added to the ring angle each frame
    std::int32_t eraserMask;
    std::uint8_t eraserFrom;
};
constexpr Boss2Ring kBoss2Rings[] = {
    {16, 32.0f, 0.75f, 4, 0},
    {20, 54.0f, -1.0f, 5, 2},
    {28, 76.0f, 0.5f, 6, 0},
    {36, 100.0f, -0.75f, 8, 1},
};

void Boss2WithRings(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* boss = MakeFrom<S>(run, spawn::Boss2);
    if (boss == nullptr) {
        return;
    }
    run.Back(boss);
    const std::uint8_t difficulty = GameState::Instance().play.level;
    for (const Boss2Ring& ring : kBoss2Rings) {
        for (std::int32_t k = 0; k < ring.parts; ++k) {
            const float angle = static_cast<float>(k * 360) / static_cast<float>(ring.parts);
            const bool eraser = difficulty >= ring.eraserFrom && (k & ring.eraserMask) == 0;
            run.Back(run.Make(spawn::Boss2LargeParts, *boss, angle, ring.radius, ring.spin, eraser ? 1 : 0));
        }
    }
}

// Boss3's 57 parts, in the order they are made, with their offsets from the
// hull; `extra` is a gun's strong flag or a rotating gun's turn flag. The
// rows marked mirrored negate their dx when the ship is mirrored; of the
// boosters 9 to 13 only row 9 does, since the others are their own mirror
// image as a set.
enum class Boss3Part : std::uint8_t { Gun, Gun2, Booster, RotateGun, GunLightning, Core };
struct Boss3Row {
    Boss3Part part;
    float dx, dy;
    std::uint8_t extra;
    bool mirrored;
};
constexpr std::uint8_t kStrong = 1;
constexpr Boss3Row kBoss3Layout[] = {
    {Boss3Part::Gun, -48, 80, kStrong, false},
    {Boss3Part::Gun, 48, 80, kStrong, false},
    {Boss3Part::Gun, -32, 88, 0, false},
    {Boss3Part::Gun, 32, 88, 0, false},
    {Boss3Part::Gun, -16, 96, 0, false},
    {Boss3Part::Gun, 16, 96, 0, false},
    {Boss3Part::Gun, -16, 80, 0, false},
    {Boss3Part::Gun, 16, 80, 0, false},
    {Boss3Part::Booster, -112, 32, 0, true},
    {Boss3Part::Booster, -64, 36, 0, false},
    {Boss3Part::Booster, -24, 48, 0, false},
    {Boss3Part::Booster, 24, 48, 0, false},
    {Boss3Part::Booster, 64, 36, 0, false},
    {Boss3Part::Gun, -108, 208, 0, true},
    {Boss3Part::Gun, -128, 180, 0, true},
    {Boss3Part::Gun, -144, 196, 0, true},
    {Boss3Part::Gun2, -100, 112, 0, true},
    {Boss3Part::Gun2, -128, 156, 0, true},
    {Boss3Part::Gun, -170, 280, 0, true},
    {Boss3Part::Gun, -184, 290, 0, true},
    {Boss3Part::Gun, -100, 340, kStrong, true},
    {Boss3Part::Gun, -100, 300, 0, true},
    {Boss3Part::Gun, -100, 280, 0, true},
    {Boss3Part::RotateGun, -152, 256, 0, true},
    {Boss3Part::GunLightning, -400, 100, 0, true},
    {Boss3Part::Gun2, -372, 108, 0, true},
    {Boss3Part::Gun2, -360, 56, 0, true},
    {Boss3Part::Gun, -440, 140, kStrong, true},
    {Boss3Part::Gun, -460, 170, kStrong, true},
    {Boss3Part::Gun, -400, 150, 0, true},
    {Boss3Part::Gun, -360, 150, 0, true},
    {Boss3Part::Gun, -340, 145, 0, true},
    {Boss3Part::Gun, -320, 140, 0, true},
    {Boss3Part::GunLightning, -430, 160, 0, true},
    {Boss3Part::Booster, -300, 80, 0, true},
    {Boss3Part::Booster, -330, 100, 0, true},
    {Boss3Part::RotateGun, -192, 0, 0, true},
    {Boss3Part::GunLightning, -200, 40, 0, true},
    {Boss3Part::Gun2, -260, 56, 0, true},
    {Boss3Part::Gun, -240, 46, 0, true},
    {Boss3Part::Gun, -240, 66, 0, true},
    {Boss3Part::Gun, -260, 86, 0, true},
    {Boss3Part::Gun, -280, 66, 0, true},
    {Boss3Part::Gun, -280, 46, 0, true},
    {Boss3Part::Gun, -260, 26, 0, true},
    {Boss3Part::Booster, -80, -48, 0, false},
    {Boss3Part::Booster, -40, -56, 0, false},
    {Boss3Part::Booster, 0, -64, 0, false},
    {Boss3Part::Booster, 40, -56, 0, false},
    {Boss3Part::Booster, 80, -48, 0, false},
    {Boss3Part::GunLightning, -32, -210, 0, false},
    {Boss3Part::GunLightning, 32, -210, 0, false},
    {Boss3Part::Core, 0, -192, 0, false},
    {Boss3Part::GunLightning, -56, -128, 0, false},
    {Boss3Part::GunLightning, 56, -128, 0, false},
    {Boss3Part::RotateGun, -40, -160, 0, false},
    {Boss3Part::RotateGun, 40, -160, 1, false},
};
static_assert(std::size(kBoss3Layout) == 57);

EnemyBase* MakeBoss3Part(SpawnRun& run, EnemyBase& hull, const Boss3Row& row, float dx, std::uint8_t level) {
    switch (row.part) {
        case Boss3Part::Gun:
            return run.Make(spawn::Boss3Gun, hull, row.extra, dx, row.dy, level);
        case Boss3Part::Gun2:
            return run.Make(spawn::Boss3Gun2, hull, dx, row.dy, level);
        case Boss3Part::Booster:
            return run.Make(spawn::Boss3Booster, hull, dx, row.dy, level);
        case Boss3Part::RotateGun:
            return run.Make(spawn::Boss3RotateGun, hull, dx, row.dy, level, row.extra);
        case Boss3Part::GunLightning:
            return run.Make(spawn::Boss3GunLightning, hull, dx, row.dy, level);
        case Boss3Part::Core:
            return run.Make(spawn::Boss3Core, hull, dx, row.dy, level);
    }
    return nullptr;
}

// The script's first flag, set by earlier events of the run, mirrors the
// ship. The hull is linked last, so it stands before its parts and moves
// first.
void Boss3WithParts(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    const std::uint8_t mirror = GameState::Instance().play.scriptFlags[0];
    const std::uint8_t level = event.U8(4);
    EnemyBase* hull = run.Make(spawn::Boss3, event.F32(0), event.F32(1), event.F32(2), event.F32(3), level, mirror);
    if (hull == nullptr) {
        return;
    }
    for (const Boss3Row& row : kBoss3Layout) {
        const float dx = mirror != 0 && row.mirrored ? -row.dx : row.dx;
        run.Front(MakeBoss3Part(run, *hull, row, dx, level));
    }
    run.Front(hull);
}

// A wing with its booster and two guns, linked after them; a wing that
// cannot be made takes them with it.
void Boss4WingAssembly(SpawnRun& run, EnemyBase& hull, std::uint8_t side, std::uint8_t firstGun) {
    EnemyBase* wing = run.Make(spawn::Boss4Wing, hull, side);
    if (wing == nullptr) {
        return;
    }
    run.Front(run.Make(spawn::Boss4WingBooster, *wing, hull.serialId, side));
    run.Front(run.Make(spawn::Boss4WingGun, *wing, hull.serialId, firstGun));
    run.Front(run.Make(spawn::Boss4WingGun, *wing, hull.serialId, static_cast<std::uint8_t>(firstGun + 1)));
    run.Front(wing);
}

// Everything goes to the front, so the bottom wings end up first in layer 2
// (drawn beneath everything) and the top wings last.
void Boss4WithParts(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* hull = MakeFrom<S>(run, spawn::Boss4);
    if (hull == nullptr) {
        return;
    }
    PartsOnSides(run, spawn::Boss4TopWing, *hull, kSide1Then0, Place::Front);
    Boss4WingAssembly(run, *hull, 1, 0);
    Boss4WingAssembly(run, *hull, 0, 2);
    run.Front(hull);
    PartsOnSides(run, spawn::Boss4Booster, *hull, kSide1Then0, Place::Front);
    PartsOnSides(run, spawn::Boss4BottomWing, *hull, kSide1Then0, Place::Front);
}

constexpr std::int32_t kBoss5Arms = 4;

void Boss5WithParts(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* boss = MakeFrom<S>(run, spawn::Boss5);
    if (boss == nullptr) {
        return;
    }
    run.Front(boss);
    for (std::int32_t arm = 0; arm < kBoss5Arms; ++arm) {
        run.Front(run.Make(spawn::Boss5Hand, *boss, arm));
    }
    run.Front(run.Make(spawn::Boss5Uja, *boss));
}

// A gun of Boss6 from dx p0, dy p1, lifetime p2, level p3.
template <auto Slot>
EnemyBase* CarrierGun(SpawnRun& run, EnemyBase& carrier) {
    const StageEvent& e = run.event;
    return run.Make(Slot, carrier, e.F32(0), e.F32(1), e.I32(2), e.U8(3));
}

// The rotating gun from dx p0, dy p1, reverse, lifetime p3, level p4. Any
// bit of p2 sets reverse, so -0.0 and 256 do too.
EnemyBase* CarrierRotateGun(SpawnRun& run, EnemyBase& carrier) {
    const StageEvent& e = run.event;
    const std::uint8_t reverse = e.I32(2) != 0 ? 1 : 0;
    return run.Make(spawn::Boss6RotateGun, carrier, e.F32(0), e.F32(1), reverse, e.I32(3), e.U8(4));
}

// Boss6's guns ride the first carrier of layer 2; each goes right after it,
// so later guns stand before earlier ones and all move after the carrier.
template <EnemyBase* (*MakeGun)(SpawnRun&, EnemyBase&)>
void OnFirstCarrier(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    if (EnemyBase* carrier = run.FindFirst(spawn::Boss6, TaskLayer::Enemy)) {
        run.After(MakeGun(run, *carrier), carrier);
    }
}

// The over-render is made whether or not the shadow could be; it dies by
// itself when it finds no shadow.
void Boss6ShadowWithOverRender(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    run.Front(run.Make(spawn::Boss6Shadow, event.F32(0), event.F32(1), event.F32(2), event.F32(3), event.I32(4)),
              TaskLayer::Effect);
    run.Front(run.Make(spawn::Boss6ShadowOverRender), TaskLayer::Marker);
}

constexpr int kSnakeBodies = 8;

// Every piece goes to the front, so the layer runs tail, bodies 8 to 1, head:
// each piece moves before the one it follows.
void SnakeFromHead(SpawnRun& run, EnemyBase* head) {
    if (head == nullptr) {
        return;
    }
    run.Front(head);
    const float angle = run.event.F32(2);
    EnemyBase* last = FrontChain(run, *head, kSnakeBodies,
                                 [&](EnemyBase& ahead) { return run.Make(spawn::SnakeBody, ahead, *head, angle); });
    if (last != nullptr) {
        run.Front(run.Make(spawn::SnakeTail, *last, *head, angle));
    }
}

void CirclingSnake(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    SnakeFromHead(run, MakeFrom<A>(run, spawn::SnakeHeadCircling));
}

void HomingSnake(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    SnakeFromHead(run, MakeFrom<C>(run, spawn::SnakeHeadHoming));
}

void FlyLargeWithWings(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* bomber = MakeFrom<S>(run, spawn::FlyLarge);
    if (bomber == nullptr) {
        return;
    }
    run.Front(bomber);
    PartsOnSides(run, spawn::FlyLargeFrontWing, *bomber, kSide1Then0, Place::Front);
    PartsOnSides(run, spawn::FlyLargeTailWing, *bomber, kSide1Then0, Place::Front);
}

// The wings are linked before their kite, so they move before it.
template <auto Kite, auto Wing>
void KiteWithWings(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* kite = MakeFrom<S>(run, Kite);
    if (kite == nullptr) {
        return;
    }
    PartsOnSides(run, Wing, *kite, kSide0Then1, Place::Back);
    run.Back(kite);
}

void HanetsumeWithWings(const StageEvent& event, StageEventContext& context) {
    SpawnRun run(event, context);
    EnemyBase* ship = MakeFrom<C>(run, spawn::Hanetsume);
    if (ship == nullptr) {
        return;
    }
    run.Back(ship);
    PartsOnSides(run, spawn::HanetsumeWing, *ship, kSide1Then0, Place::Back);
}

constexpr StageEventBinding kSequenceSpawns[] = {
    {25, SemiBossWithParts},
    {26, SemiBoss3_2WithParts},
    {29, SemiBoss6WithOneHead},
    {30, SemiBoss6WithThreeHeads},
    {31, Boss1WithParts},
    {32, Boss2WithRings},
    {33, Boss3WithParts},
    {35, Boss4WithParts},
    {39, Boss5WithParts},
    {41, OnFirstCarrier<CarrierGun<spawn::Boss6Spider>>},
    {42, OnFirstCarrier<CarrierRotateGun>},
    {43, OnFirstCarrier<CarrierGun<spawn::Boss6LargeGun>>},
    {44, Boss6ShadowWithOverRender},
    {55, CirclingSnake},
    {56, HomingSnake},
    {57, FlyLargeWithWings},
    {59, KiteWithWings<spawn::EnemyKite2, spawn::EnemyKite2Wing>},
    {60, KiteWithWings<spawn::EnemyKite3, spawn::EnemyKite3Wing>},
    {64, HanetsumeWithWings},
};

static_assert(std::size(kSingleSpawns) + std::size(kSequenceSpawns) == StageEventTable::kSpawnIds,
              "every spawn id has one handler");

}  // namespace

void RegisterSpawnEvents(StageEventTable& table) {
    table.SetAll(kSingleSpawns);
    table.SetAll(kSequenceSpawns);
}
