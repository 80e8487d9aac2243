/*
 * Moves the ring in a straight line and runs its two phases from one update: ships inside raise
 * progress until it reaches total, and from then on enemy bullets inside yield score items. The
 * filling step fires the fanfare from within the ship walk, and the bullet pass follows in the
 * same update. Drawing only reads the progress, touched and frame values that the update leaves
 * behind.
 */
#include "play/SecretRing.h"

#include <algorithm>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "engine/sound/SoundEffect.h"
#include "play/BulletBase.h"
#include "play/LineEffects.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/ScoreItem.h"
#include "play/Scoring.h"
#include "play/ScreenPosition.h"
#include "play/SecretEffects.h"
#include "play/TaskCast.h"

namespace {

// The field it may cross, its edges inside.
constexpr float kFieldLow = -32.0f;
constexpr float kFieldRight = 224.0f;
constexpr float kFieldBottom = 192.0f;

constexpr float kFanfareRadius = 64.0f;
constexpr std::int32_t kFanfareFrames = 8;
constexpr float kLightningLength = 192.0f;
constexpr int kStreaks = 16;
constexpr std::uint32_t kStreakColour = 0xCCCCCCCCu;

constexpr std::uint32_t kColour = 0xCCCCCCCCu;
constexpr std::uint32_t kTouchedColour = 0x77777777u;
constexpr float kDotStep = 22.5f;
constexpr float kTurnPerFrame = 2.0f;
constexpr int kDot = 8;
constexpr int kDotCellX = 128;
constexpr int kDotCellY = 40;

float DistanceTo(float x, float y, const GameObject& other) {
    const float dx = other.x - x;
    const float dy = other.y - y;
    return SqrtF(dx * dx + dy * dy);
}

}  // namespace

// Raising total to at least 1 also keeps the division in DotCount away from zero.
SecretRing::SecretRing(float x, float y, float angle, float speed, std::int32_t total)
    : GameObject(x, y, VelocityFromAngle(angle, speed)), total(std::max(total, 1)), progress(0), touched(0) {}

void SecretRing::Update() {
    x += vx;
    y += vy;
    // A ring exactly on an edge is still in the field. On the frame it leaves, neither pass runs
    // and touched keeps its last value, but the frame is still counted.
    if (x < kFieldLow || x > kFieldRight || y < kFieldLow || y > kFieldBottom) {
        ++frame;
        state = TaskState::Dead;
        return;
    }
    // Cleared ahead of both passes, since either may set it again for this frame.
    touched = 0;
    if (progress < total) {
        TouchShips();
    }
    // A ring filled by this frame's touch splits bullets from this frame on.
    if (progress >= total) {
        SplitBullets();
    }
    ++frame;
}

void SecretRing::TouchShips() {
    if (owner == nullptr) {
        return;
    }
    TaskCast<PlayerBase> asShip;
    // The layer test ends the walk at the first task beyond the player layer, so it relies on the
    // chain being in ascending layer order.
    for (Task* t = owner->FirstInLayer(TaskLayer::Player); t != nullptr && t->layer <= TaskLayer::Player;
         t = t->next) {
        PlayerBase* ship = asShip(t);
        // A ship exactly kRadius away counts as outside.
        if (ship == nullptr || !ship->Controllable() || !(DistanceTo(x, y, *ship) < kRadius)) {
            continue;
        }
        // Tested again for each ship, as an earlier one in this walk may have filled the ring.
        // With total 60 and progress 59, the first of two ships completes it and the second
        // neither scores nor completes it again.
        if (progress < total) {
            ++progress;
            touched = 1;
            AddScore(kTouchScore);
            owner->CreateFront<SecretRingParticle>(SecretRingParticle::kLayer, ship->x, ship->y);
            if (progress == total) {
                Complete();
            }
        }
    }
}

void SecretRing::Complete() {
    GameState::Instance().play.current.secretRings += 1;
    CheckAllSecretsAchievement();
    owner->CreateBack<SecretFontEffect>(SecretFontEffect::kLayer, x, y);
    owner->CreateFront<RingEffect>(TaskLayer::Effect, x, y, kFanfareRadius, kFanfareFrames, std::uint8_t{0});
    // Two streaks in opposite directions from the centre.
    for (float angle : {0.0f, 180.0f}) {
        owner->CreateFront<SecretRingLightningLineEffect>(SecretRingLightningLineEffect::kLayer, x, y, angle,
                                                          kLightningLength);
    }
    for (int i = 0; i < kStreaks; ++i) {
        owner->CreateFront<LineEffect>(TaskLayer::Effect, x, y, kStreakColour);
    }
    PlaySE(SoundEffectId::SecretRing);
}

void SecretRing::SplitBullets() {
    GameState& gs = GameState::Instance();
    if (owner == nullptr) {
        return;
    }
    std::uint32_t split = 0;
    TaskCast<BulletBase> asBullet;
    // Past layer 14 only other tasks follow: the walk ends at the first
    // bullet met beyond it, or at the end of the chain.
    for (Task* t = owner->FirstInLayer(TaskLayer::EnemyBullet); t != nullptr; t = t->next) {
        BulletBase* bullet = asBullet(t);
        if (bullet == nullptr) {
            continue;
        }
        // Checked after the cast, so tasks of other kinds in later layers are passed over rather
        // than ending the walk.
        if (t->layer != TaskLayer::EnemyBullet) {
            break;
        }
        // The bullet is left as it is, so it pays again on the next frame if it is still inside.
        if (DistanceTo(x, y, *bullet) < kRadius) {
            ++split;
            touched = 1;
            owner->CreateFront<ScoreItem>(ScoreItem::kLayer, bullet->x, bullet->y);
        }
    }
    // Score items appear during a replay too, but only live play adds to the stored tally.
    if (gs.play.replayPlayback == 0) {
        gs.config.battleReport[BattleReportCounters::SplitSecretRingItems] += split;
    }
}

std::int32_t SecretRing::DotCount() const {
    // Multiplied in 64 bits, then truncated: with total 60, progress 3 gives 48 / 60 = 0 dots, 4
    // gives 64 / 60 = 1, and 60 gives all 16.
    return static_cast<std::int32_t>(std::int64_t{progress} * kDots / total);
}

void SecretRing::Draw() {
    GameState& gs = GameState::Instance();
    // While touched, the colour alternates with the lowest bit of the play time counter.
    BlitFillColour = touched != 0 && (gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0
                         ? kTouchedColour
                         : kColour;
    const std::int32_t n = DotCount();
    for (std::int32_t i = 0; i < n; ++i) {
        // The ring turns 2 degrees a frame; each dot shows the cell of its
        // heading.
        const float t = kDotStep * static_cast<float>(i) + kTurnPerFrame * static_cast<float>(frame);
        // Half a step is added so that each cell is centred on its heading. Dot 1 at frame 3
        // stands at 28.5 degrees: 39.75 / 22.5 truncates to cell 1. At frame 6 it stands at 34.5,
        // and 45.75 / 22.5 gives cell 2.
        const auto c = static_cast<int>(NormalizeDegrees(t + kDotStep * 0.5f) / kDotStep);
        BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x + CosDeg(t) * kRadius) - kDot / 2,
                       ScreenY(y + SinDeg(t) * kRadius) - kDot / 2, kDot, kDot, kDotCellX + kDot * (c % kDots),
                       kDotCellY + kDot * (c / kDots));
    }
}

void SecretRing::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.I32(total);
    hash.I32(progress);
    hash.U8(touched);
}
