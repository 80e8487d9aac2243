/*
 * Moves a hidden target across the field, shows it briefly when a shot touches it, and pays out
 * when it is destroyed. Move steps the box, counts the reveal down and then looks for a touching
 * shot, while Draw shows it only during a damage flash or a reveal. OnDestroyed builds its effects
 * if there is a task manager, but pays the bonus, the multiplier and the secret count either way.
 */
#include "play/SecretBox.h"

#include "engine/core/GameState.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "engine/sound/SoundEffect.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ItemEffects.h"
#include "play/LineEffects.h"
#include "play/PlayHash.h"
#include "play/Scoring.h"
#include "play/ScreenPosition.h"
#include "play/SecretEffects.h"
#include "play/ShotBase.h"
#include "play/TaskCast.h"

namespace {

constexpr float kHalf = 4.0f;
constexpr float kFieldMargin = 32.0f;
constexpr int kCell = 16;
constexpr int kCellX = 528;
constexpr int kCellY = 0;
constexpr std::uint32_t kSilhouette = 0xFFFFFFFFu;

constexpr int kBlastRounds = 2;
constexpr std::int32_t kDebris = 6;
constexpr int kStreaks = 8;
constexpr std::uint32_t kStreakColour = 0x33333333u;
constexpr float kRingRadius = 16.0f;
constexpr std::int32_t kRingFrames = 8;
// The bonus text shows a second after the box breaks.
constexpr std::int32_t kBonusTextDelay = -60;

}  // namespace

// Delegating lets a single VelocityFromAngle result supply both velocity components to the base
// class.
SecretBox::SecretBox(float x, float y, float angle, float speed, std::int32_t lifetime, std::uint8_t level)
    : SecretBox(x, y, VelocityFromAngle(angle, speed), lifetime, level) {}

SecretBox::SecretBox(float x, float y, Velocity v, std::int32_t lifetime, std::uint8_t level)
    : EnemyBase(kHp, x, y, v.vx, v.vy, level),
      shape(SquareShape(kHalf)),
      lifetime(lifetime),
      reveal(0) {
    // These are cleared after the base constructor has run, so they override whatever it set.
    hurtsPlayer = 0;
    hitByNormal = 0;
    anchorable = 0;
}

void SecretBox::Move() {
    x += vx;
    y += vy;
    // The countdown runs before the shot test, so a box touched in this frame leaves Move with the
    // full 16 frames.
    if (reveal != 0) {
        --reveal;
    }
    // The walk takes every shot from the first of layer 7 on, the anchored
    // shots and anchors after them too, until the first task that is
    // neither a shot nor on layer 7; none of them damages the box here.
    if (owner != nullptr) {
        TaskCast<ShotBase> asShot;
        for (Task* t = owner->FirstInLayer(TaskLayer::Shot); t != nullptr; t = t->next) {
            ShotBase* shot = asShot(t);
            if (shot == nullptr && t->layer != TaskLayer::Shot) {
                break;
            }
            // One touching shot is enough, and the walk stops there. A box that stays in contact
            // has its reveal set back to 16 in each Move.
            if (shot != nullptr && shot->HitTest(x, y, &shape)) {
                reveal = kRevealFrames;
                break;
            }
        }
    }
    // The box leaves by its state alone, without a call to OnDestroyed, and so without any reward.
    if (frame > lifetime || IsOutOfField(kFieldMargin)) {
        Task::state = TaskState::Dead;
    }
}

void SecretBox::Draw() {
    GameState& gs = GameState::Instance();
    const bool odd = (gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0;
    // A damage flash shows on every frame, a reveal only on odd play-time frames, which makes the
    // blinking.
    if (flash == 0 && !(reveal != 0 && odd)) {
        return;
    }
    // BlitSilhouette has no colour argument, so the global fill colour must be set before the
    // call.
    BlitFillColour = kSilhouette;
    BlitSilhouette(&gs.enemySheet, &gs.screen, SpriteLeft(x, kCell), SpriteTop(y, kCell), kCell, kCell, kCellX,
                   kCellY);
}

std::uint32_t SecretBox::Bonus() {
    const StageStartRecord& record = GameState::Instance().play.current;
    // With 30 medals and 250 crystals this gives 100,000 + 3,000 + 2,500 = 105,500.
    return kBonus + 100u * record.medal + 10u * record.crystal;
}

void SecretBox::OnDestroyed() {
    GameState& gs = GameState::Instance();
    if (TaskManager* tasks = owner) {
        tasks->CreateBack<SecretFontEffect>(SecretFontEffect::kLayer, x, y);
        tasks->CreateBack<SecretBoxEffect>(SecretBoxEffect::kLayer, x, y);
        for (int i = 0; i < kBlastRounds; ++i) {
            // Drawing speed and angle in separate statements fixes their order; as arguments of
            // one call, C++ would leave the order open, and the same random numbers could give
            // another blast.
            const float speed = RandomFloat() + 1.0f;
            const float angle = RandomFloat() * 360.0f;
            tasks->CreateBack<ExplosionEffect>(TaskLayer::Effect, x, y, angle, speed);
            tasks->CreateFront<BrokenPieces>(TaskLayer::Effect, kDebris, x, y);
        }
        for (int i = 0; i < kStreaks; ++i) {
            tasks->CreateFront<LineEffect>(TaskLayer::Effect, x, y, kStreakColour);
        }
        tasks->CreateFront<BrokenPiecesParticle>(TaskLayer::Effect, x, y);
        tasks->CreateFront<RingEffect>(TaskLayer::Effect, x, y, kRingRadius, kRingFrames, std::uint8_t{0});
    }
    // The bonus is worked out once, so the text shows exactly the amount that is added to the
    // score.
    const std::uint32_t bonus = Bonus();
    if (owner != nullptr) {
        // The new text may be null, in which case only the display is lost; the payment below does
        // not depend on it.
        if (auto* text = owner->CreateBack<MedalGetFontEffect>(MedalGetFontEffect::kLayer, x, y,
                                                               static_cast<std::int32_t>(bonus))) {
            text->frame = kBonusTextDelay;
        }
    }
    // The box must be counted before the achievement check: with 19 secrets found so far, this one
    // makes 20 and sets the flag.
    gs.play.current.secretBoxes += 1;
    AddScore(bonus);
    RaiseMultiplier(kMultiplierSteps);
    CheckAllSecretsAchievement();
    PlaySE(SoundEffectId::SecretBox);
    Task::state = TaskState::Dead;
}

void SecretBox::HashPlay(PlayHash& hash) const {
    EnemyBase::HashPlay(hash);
    hash.I32(lifetime);
    hash.I32(reveal);
}
