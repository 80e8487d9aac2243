#include "play/MedalItem.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "engine/sound/SoundEffect.h"
#include "play/ItemEffects.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"

namespace {

constexpr float kBottom = 144.0f;
constexpr float kGravity = 0.03125f;
constexpr int kCell = 16;
constexpr int kCellY = 48;
constexpr std::int16_t kLostStreakAchieved = 256;
constexpr int kLostMedalsAchievement = 24;
constexpr int kExMedalAchievement = 23;

// The medals' start: a little sideways by the stateless hash of the
// position, and up at 1.
Velocity MedalStart(float x, float y) { return {(RandomFloatFromSeed(x + y) - 0.5f) / 3.0f, -1.0f}; }

std::uint8_t MedalAnimStart() { return static_cast<std::uint8_t>(RandomU32() & 31); }

// Falls to a speed that grows with the rank; below the field it is lost.
void StepMedalFall(GameObject& medal) {
    GameState& gs = GameState::Instance();
    if (medal.vy < RankSpeedFactor()) {
        medal.vy += kGravity;
    }
    medal.x += medal.vx;
    medal.y += medal.vy;
    if (medal.y > kBottom) {
        StageStartRecord& record = gs.play.current;
        record.medalMissStreak = static_cast<std::int16_t>(record.medalMissStreak + 1);
        record.bigMedalCounter = static_cast<std::int16_t>(record.bigMedalCounter + 1);
        if (record.medalMissStreak > kLostStreakAchieved) {
            gs.config.achievements[kLostMedalsAchievement] = 1;
        }
        ++medal.frame;
        medal.state = TaskState::Dead;
        return;
    }
    ++medal.frame;
}

// The cell, on every eighth play-time frame as a silhouette in the flash
// colour (0 for none).
void DrawMedal(const GameObject& medal, std::uint8_t& anim, std::uint8_t flashColour) {
    GameState& gs = GameState::Instance();
    const int left = SpriteLeft(medal.x, kCell);
    const int top = SpriteTop(medal.y, kCell);
    const int cellX = kCell * (anim / 4);
    if (flashColour != 0 && gs.config.battleReport[BattleReportCounters::PlayTime] % 8 == 0) {
        BlitFillColour = 0x11111111u * flashColour;
        BlitSilhouette(&gs.commonSheet, &gs.screen, left, top, kCell, kCell, cellX, kCellY);
    } else {
        DIB4::Blit(&gs.commonSheet, &gs.screen, left, top, kCell, kCell, cellX, kCellY);
    }
    anim = static_cast<std::uint8_t>((anim + 1) % 32);
}

// The value by the counts before this collection: the medal's base by its
// level plus the medals so far, in hundreds, and ten for every ten crystals.
// In unsigned arithmetic, as the score is.
std::uint32_t MedalValue(std::int8_t level, std::uint32_t base) {
    const StageStartRecord& record = GameState::Instance().play.current;
    const auto levelBase = static_cast<std::uint32_t>((level + 2) * static_cast<std::int32_t>(base));
    return 100u * (levelBase + record.medal) + 10u * (record.crystal / 10u);
}

// What both medals pay on top of their own: the score, one more medal, the
// streak of losses ended, the battle report outside replays, the sound.
void PayMedal(std::uint32_t value) {
    GameState& gs = GameState::Instance();
    StageStartRecord& record = gs.play.current;
    record.score += value;
    gs.play.stageScore += value;
    record.medal += 1;
    record.medalMissStreak = 0;
    if (gs.play.replayPlayback == 0) {
        gs.config.battleReport[BattleReportCounters::MedalItems] += 1;
    }
    PlaySE(SoundEffectId::Medal);
}

}  // namespace

// ---- MedalItem --------------------------------------------------------------

MedalItem::MedalItem(float x, float y, std::int8_t level)
    : ItemBase(x, y, MedalStart(x, y)), anim(MedalAnimStart()), level(level) {}

void MedalItem::Update() { StepMedalFall(*this); }

void MedalItem::Draw() { DrawMedal(*this, anim, level != 0 ? 7 : 0); }

bool MedalItem::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return HitTestMedal(playerX, playerY, playerShape);
}

void MedalItem::Collect(PlayerBase*) {
    constexpr std::uint32_t kBase = 50;
    const std::uint32_t value = MedalValue(level, kBase);
    if (owner != nullptr) {
        owner->CreateBack<MedalGetFontEffect>(MedalGetFontEffect::kLayer, x, y, static_cast<std::int32_t>(value));
    }
    PayMedal(value);
    state = TaskState::Dead;
}

void MedalItem::HashPlay(PlayHash& hash) const {
    ItemBase::HashPlay(hash);
    hash.I8(level);
}

// ---- ExMedalItem ------------------------------------------------------------

ExMedalItem::ExMedalItem(float x, float y, std::int8_t level)
    : ItemBase(x, y, MedalStart(x, y)), anim(MedalAnimStart()), level(level) {}

void ExMedalItem::Update() { StepMedalFall(*this); }

void ExMedalItem::Draw() { DrawMedal(*this, anim, 4); }

bool ExMedalItem::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return HitTestMedal(playerX, playerY, playerShape);
}

void ExMedalItem::Collect(PlayerBase*) {
    constexpr std::uint32_t kBase = 250;
    GameState& gs = GameState::Instance();
    const std::uint32_t value = MedalValue(level, kBase);
    if (owner != nullptr) {
        owner->CreateBack<ExMedalGetFontEffect>(ExMedalGetFontEffect::kLayer, x, y, static_cast<std::int32_t>(value));
    }
    StageStartRecord& record = gs.play.current;
    record.bigMedalCounter = static_cast<std::int16_t>(record.bigMedalCounter + 1);
    gs.config.achievements[kExMedalAchievement] = 1;
    PayMedal(value);
    state = TaskState::Dead;
}

void ExMedalItem::HashPlay(PlayHash& hash) const {
    ItemBase::HashPlay(hash);
    hash.I8(level);
}
