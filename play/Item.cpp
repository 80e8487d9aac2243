/*
 * The energy item falls, homes in on the ship and rewards whoever collects it. Update leaves the
 * trail and hands the motion to StepHomingFall together with homing and overEnemy, which Draw then
 * reads for the flash and the blinking. Collect pays out by the item's age in frame and ends the
 * task.
 */
#include "play/Item.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/sound/SoundEffect.h"
#include "play/ItemEffects.h"
#include "play/Particles.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/ScreenPosition.h"

namespace {
constexpr ItemBase::HomingFall kFall{16, 4.0f, Item::kBottom};
constexpr std::uint32_t kItemScore = 10;
constexpr int kCell = 16;
constexpr int kCellX = 256;
constexpr int kCellY = 112;
constexpr int kFlashX = 224;
constexpr int kFlashY = 192;
constexpr std::int32_t kFlashFrames = 48;
}  // namespace

Item::Item(float x, float y)
    : ItemBase(x, y, HomingItemStart(x, y)), anim(static_cast<std::uint8_t>(RandomU32() % 48)), overEnemy(0), homing(0) {
    // The negative ages are the waiting time. In their low three bits -2 and -1 read as 6 and 7,
    // so the trail test in Update first passes at age 0.
    frame = -2;
}

void Item::Update() {
    // The trail starts in the waiting frames' place: at age 0, then every
    // eighth frame.
    if ((frame & 7) == 0 && owner != nullptr && owner->TotalCount() < kOptionalEffectTaskLimit) {
        // The trail is only for show, so it is dropped when too many tasks are alive.
        owner->CreateFront<ItemEffect>(TaskLayer::Effect, x, y);
    }
    StepHomingFall(kFall, homing, overEnemy);
}

void Item::Draw() {
    GameState& gs = GameState::Instance();
    const std::uint32_t playTime = gs.config.battleReport[BattleReportCounters::PlayTime];
    // A hidden draw returns before anim advances, so the tumbling pauses while the item waits or
    // blinks off.
    if ((overEnemy != 0 && (playTime & 1) != 0) || frame < 0) {
        return;
    }
    const int left = SpriteLeft(x, kCell);
    const int top = SpriteTop(y, kCell);
    // The flash goes under the item, on every fourth frame up to 44.
    if (homing != 0 && frame % 4 == 0 && frame < kFlashFrames) {
        DIB4::Blit(&gs.commonSheet, &gs.screen, left, top, kCell, kCell, kFlashX, kFlashY);
    }
    // Three draws a cell: anim 0 to 47 covers cells 0 to 15.
    DIB4::Blit(&gs.commonSheet, &gs.screen, left, top, kCell, kCell, kCellX + kCell * (anim / 3), kCellY);
    anim = static_cast<std::uint8_t>((anim + 1) % 48);
}

bool Item::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return HitTestSmall(playerX, playerY, playerShape);
}

void Item::Collect(PlayerBase*) {
    GameState& gs = GameState::Instance();
    // The sooner it is caught, the more it gives.
    const std::int32_t gain = frame < 32 ? 4 : frame < 48 ? 3 : 2;
    AddEnergy(gain);
    if (owner != nullptr && owner->TotalCount() < kOptionalEffectTaskLimit) {
        owner->CreateFront<ItemGetParticle>(TaskLayer::Effect, x, y);
    }
    gs.play.current.score += kItemScore;
    gs.play.stageScore += kItemScore;
    PlaySE(SoundEffectId::EnergyItem);
    state = TaskState::Dead;
}

// anim only shows the item.
void Item::HashPlay(PlayHash& hash) const {
    ItemBase::HashPlay(hash);
    hash.U8(overEnemy);
    hash.U8(homing);
}
