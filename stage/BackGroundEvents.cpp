#include "stage/BackGroundEvents.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/GameState.h"
#include "engine/core/TaskManager.h"
#include "frontend/BackWhiteFade.h"  // up: events 1022 and 1023 start the menus' background fade
#include "play/EnemyBase.h"
#include "play/ObjectLookups.h"
#include "play/PaletteFade.h"
#include "play/PlayerBase.h"
#include "play/TaskCast.h"
#include "stage/BackGroundView.h"
#include "stage/BackImage.h"
#include "stage/BackObjectBlackHole.h"
#include "stage/BackObjectBubble.h"
#include "stage/BackObjectComet.h"
#include "stage/BackObjectPenguin.h"
#include "stage/BackRasterEffect.h"
#include "stage/SpawnFactory.h"
#include "stage/StageEventTable.h"

namespace {

// How an event reads parameter I: f32 for positions, velocities, angles,
// speeds, the amplitude and the camera; i32 otherwise (1020 alone reads low
// bytes).
template <std::size_t I>
struct F {
    static float Read(const StageEvent& e) { return e.F32(I); }
};
template <std::size_t I>
struct N {
    static std::int32_t Read(const StageEvent& e) { return e.I32(I); }
};
// The still sprite's velocity.
struct Zero {
    static float Read(const StageEvent&) { return 0.0f; }
};

enum class Insert : std::uint8_t { Front, Back };

// A background task on layer 1 from the event's parameters in constructor
// order: the 3D objects at the front, so that they push their sprites
// before the view's own update projects them; the 2D ones at the back, so
// that they draw over (and bend) the view's picture.
template <class T, Insert at, class... Params>
void CreateTask(const StageEvent& e, StageEventContext& context) {
    if (context.tasks == nullptr) {
        return;
    }
    if constexpr (at == Insert::Front) {
        context.tasks->CreateFront<T>(TaskLayer::BackGround, Params::Read(e)...);
    } else {
        context.tasks->CreateBack<T>(TaskLayer::BackGround, Params::Read(e)...);
    }
}

// 1000 to 1011 and 1013: an object of kind id - 1000.
template <std::int32_t kind>
void AddObject(const StageEvent& e, StageEventContext& context) {
    context.backGround->AddObject({.kind = kind,
                                   .x = e.F32(0),
                                   .y = e.F32(1),
                                   .z = e.F32(2),
                                   .srcX = e.I32(3),
                                   .srcY = e.I32(4),
                                   .width = e.I32(5),
                                   .height = e.I32(6),
                                   .life = e.I32(7)});
}

// 1012: a pixel has a colour and a life, no rectangle.
void AddPixel(const StageEvent& e, StageEventContext& context) {
    context.backGround->AddObject(
        {.kind = 12, .x = e.F32(0), .y = e.F32(1), .z = e.F32(2), .srcX = e.I32(3), .life = e.I32(4)});
}

// The view's objects go; of the tasks of layer 1 the bubble, the penguin and
// the view's own updater stay.
void ClearBackGround(const StageEvent&, StageEventContext& context) {
    context.backGround->ClearObjects();
    if (context.tasks == nullptr) {
        return;
    }
    for (Task* t = context.tasks->FirstInLayer(TaskLayer::BackGround); t != nullptr && t->layer == TaskLayer::BackGround;
         t = t->next) {
        if (dynamic_cast<BackRasterEffect*>(t) != nullptr || dynamic_cast<BackImage*>(t) != nullptr ||
            dynamic_cast<BackObjectComet*>(t) != nullptr || dynamic_cast<BackObjectBlackHole*>(t) != nullptr) {
            t->state = TaskState::Dead;
        }
    }
}

void SetFlare(const StageEvent& e, StageEventContext& context) {
    context.backGround->flare = {e.I32(0), e.I32(1), e.I32(2), e.I32(3)};
}

void SetCellAnimation(const StageEvent& e, StageEventContext& context) {
    context.backGround->SetCellAnimation(e.U8(0), e.U8(1), e.U8(2));
}

void SetScroll(const StageEvent& e, StageEventContext& context) {
    float* scroll = context.backGround->scroll;
    scroll[0] = e.F32(0);
    scroll[1] = e.F32(1);
    scroll[2] = e.F32(2);
}

// 1022 and 1023: brightening or darkening over rise and fall frames.
template <std::uint8_t darken>
void StartWhiteFade(const StageEvent& e, StageEventContext& context) {
    if (context.tasks != nullptr) {
        StartPaletteFade(*context.tasks, new BackWhiteFade(e.I32(0), e.I32(1), darken), true);
    }
}

// The stage-6 boss's fade comes with its class: until that is registered
// the factory makes nothing, as when the pool lacks room.
void StartBlackFade(const StageEvent& e, StageEventContext& context) {
    if (context.tasks != nullptr) {
        StartPaletteFade(*context.tasks, SpawnFactory::Global().Make(spawn::Boss6ShadowBlackFade, e.I32(0), e.I32(1)),
                         true);
    }
}

// 1027 and 1028: a sprite centred on a play object's field position, so
// the scroll and the shake apply, moving at (p0, p1) from there.
void AddSpriteOn(TaskManager& tasks, const GameObject& object, const StageEvent& e) {
    const PlayState& play = GameState::Instance().play;
    const std::int32_t w = e.I32(4);
    const std::int32_t h = e.I32(5);
    const float x = object.x - static_cast<float>(w) * 0.5f - (play.scroll + play.shakeX);
    const float y = object.y - static_cast<float>(h) * 0.5f - play.shakeY;
    tasks.CreateBack<BackImage>(TaskLayer::BackGround, x, y, e.F32(0), e.F32(1), e.I32(2), e.I32(3), w, h, e.I32(6));
}

// On the first PlayerBase of layer 12 (the ship or a decoy standing first),
// unless it is dead.
void AddSpriteOnPlayer(const StageEvent& e, StageEventContext& context) {
    const PlayerBase* player = FindPlayer(context.tasks);
    if (player != nullptr && player->state != PlayerState::Dead) {
        AddSpriteOn(*context.tasks, *player, e);
    }
}

// On every enemy of layer 2 not marked dead; the walk ends at the first
// task past layer 2 that is no enemy.
void AddSpriteOnEnemies(const StageEvent& e, StageEventContext& context) {
    if (context.tasks == nullptr) {
        return;
    }
    TaskCast<EnemyBase> asEnemy;
    for (Task* t = context.tasks->FirstInLayer(TaskLayer::Enemy); t != nullptr; t = t->next) {
        const EnemyBase* enemy = asEnemy(t);
        if (enemy == nullptr) {
            if (t->layer > TaskLayer::Enemy) {
                return;
            }
            continue;
        }
        if (enemy->state != TaskState::Dead) {
            AddSpriteOn(*context.tasks, *enemy, e);
        }
    }
}

void LookAt(const StageEvent& e, StageEventContext& context) {
    context.backGround->camera.LookAt(e.F32(0), e.F32(1), e.F32(2), e.F32(3), e.F32(4), e.F32(5), e.F32(6));
}

constexpr StageEventBinding kBackGroundEvents[] = {
    {1000, AddObject<0>},
    {1001, AddObject<1>},
    {1002, AddObject<2>},
    {1003, AddObject<3>},
    {1004, AddObject<4>},
    {1005, AddObject<5>},
    {1006, AddObject<6>},
    {1007, AddObject<7>},
    {1008, AddObject<8>},
    {1009, AddObject<9>},
    {1010, AddObject<10>},
    {1011, AddObject<11>},
    {1012, AddPixel},
    {1013, AddObject<13>},
    // x, y, angle, speed
    {1014, CreateTask<BackObjectBubble, Insert::Back, F<0>, F<1>, F<2>, F<3>>},
    // position, velocity
    {1015, CreateTask<BackObjectComet, Insert::Front, F<0>, F<1>, F<2>, F<3>, F<4>, F<5>>},
    // position, life
    {1016, CreateTask<BackObjectBlackHole, Insert::Front, F<0>, F<1>, F<2>, N<3>>},
    // position, velocity, life
    {1017, CreateTask<BackObjectPenguin, Insert::Front, F<0>, F<1>, F<2>, F<3>, F<4>, F<5>, N<6>>},
    {1018, ClearBackGround},
    {1019, SetFlare},
    {1020, SetCellAnimation},
    {1021, SetScroll},
    {1022, StartWhiteFade<0>},
    {1023, StartWhiteFade<1>},
    {1024, StartBlackFade},
    // amplitude, frames
    {1025, CreateTask<BackRasterEffect, Insert::Back, F<0>, N<1>>},
    // screen x, y, no velocity, source rectangle, life
    {1026, CreateTask<BackImage, Insert::Back, F<0>, F<1>, Zero, Zero, N<2>, N<3>, N<4>, N<5>, N<6>>},
    {1027, AddSpriteOnPlayer},
    {1028, AddSpriteOnEnemies},
    {2000, LookAt},
};

}  // namespace

void RegisterBackGroundEvents(StageEventTable& table) { table.SetAll(kBackGroundEvents); }
