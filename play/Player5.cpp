/*
 * Runs a ship that throws its anchor at a floating reticle and keeps the weapon it takes. Move
 * sets the velocity, EaseReticle turns that into an angle and distance from the ship, and Throw
 * creates the square at that point. A catch arrives through AttachAnchor, which makes the enemy's
 * weapon current and default at once, so that clearing the list later falls back to the same
 * weapon. The reticle's position decides where the square goes, so it is hashed along with the
 * cooldown.
 */
#include "play/Player5.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "engine/sound/SoundEffect.h"
#include "play/BombParticle.h"
#include "play/EnemyBase.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"
#include "play/TargetAnchor.h"
#include "play/WrappingInt.h"

namespace {
constexpr int kLinks = 8;
constexpr float kLinkStep = 45.0f;
constexpr float kLinkRadius = 16.0f;
constexpr float kSpinPerFrame = 2.0f;
constexpr int kLinkCell = 8;
constexpr std::uint32_t kBrightLinks = 0x77777777u;
constexpr std::uint32_t kDullLinks = 0x55555555u;
}  // namespace

Player5::Player5() : PlayerBase(0) {}

void Player5::Update() {
    const InputEx& input = GameState::Instance().playInput;
    Move(kSpeed, kSpeedButton1, kBurnerColour, kBurnerParticleColour);
    StepTilt(tilt);
    EaseReticle();
    TickWeapon();
    if (Controllable()) {
        if (Pressed(InputCounter::Button1) && !anchors.Empty()) {
            FixWeapon();
        }
        FireIfHeld(input);
        if (Pressed(InputCounter::Button2) && targetCooldown == 0) {
            Throw();
        }
    }
    CheckCollisions();
    RelaxRopeToLast();
    UpdateState();
    // Lowered after the test and in every state. A throw sets 4, which is 3 by the end of the same
    // frame, so the next throw is possible four frames later.
    if (targetCooldown != 0) {
        --targetCooldown;
    }
    frame = WrapAdd(frame, 1);
}

// The ship's velocity pushes the reticle up-left, up-right, farther or
// nearer; it settles straight up at 64 while the ship stands still.
void Player5::EaseReticle() {
    // Each frame goes a sixteenth of the way to the goal. Starting left from rest turns the angle
    // from 270 to 268.125, and starting upward moves the distance from 64 to 65. Move leaves the
    // velocity at 0 when the ship cannot be controlled, so the reticle then drifts back to rest.
    const float angle = vx < 0.0f ? kReticleLeft : vx > 0.0f ? kReticleRight : kReticleUp;
    reticleAngle += (angle - reticleAngle) * kReticleEasing;
    const float distance = vy < 0.0f ? kReticleFar : vy > 0.0f ? kReticleNear : kReticleRest;
    reticleDistance += (distance - reticleDistance) * kReticleEasing;
}

// The angle is in degrees with y growing downward, so 270 lies straight above the ship: at rest
// the point is (x, y - 64).
float Player5::ReticleX() const { return x + CosDeg(reticleAngle) * reticleDistance; }
float Player5::ReticleY() const { return y + SinDeg(reticleAngle) * reticleDistance; }

void Player5::FixWeapon() {
    // Read before the list turns, since afterwards entry 0 may be another enemy.
    const std::int32_t w = anchors.entries[0].weapon;
    holder.Select(w);
    holder.SetDefault(w);
    // The holder does the firing, but this byte is what the hash and ApplyPlayerData work with, so
    // it must follow the default.
    weapon = static_cast<std::uint8_t>(w);
    anchors.Rotate();
}

// The throw lets the current anchor go: the fixed weapon is in use until
// the new square catches.
void Player5::Throw() {
    PlayState& play = GameState::Instance().play;
    // The position is taken once, so the square and its particles start at the same point.
    const float px = ReticleX();
    const float py = ReticleY();
    if (owner != nullptr) {
        owner->CreateFront<TargetAnchor>(TargetAnchor::kLayer, px, py, kSquareSize);
        owner->CreateFront<BombParticle>(BombParticle::kLayer, px, py);
    }
    PlaySE(SoundEffectId::Anchor);
    targetCooldown = kThrowInterval;
    ReturnToDefaultWeapon();
    anchors.Clear();
    // Tested before the cost is taken: a throw with 10 energy leaves 0 without raising the rank
    // gauge, and the next one raises it.
    if (CurrentEnergy() <= 0) {
        play.rankGauge = static_cast<std::int16_t>(play.rankGauge + 1);
    }
    play.current.anchorUsed = 1;
    AddEnergy(-kThrowCost);
}

void Player5::AttachAnchor(EnemyBase* enemy) {
    AttachOne(enemy);
    // AttachOne has just cleared the list, so entry 0 is this enemy.
    const std::int32_t w = anchors.entries[0].weapon;
    holder.SetDefault(w);
    weapon = static_cast<std::uint8_t>(w);
}

void Player5::Draw() {
    if (state == PlayerState::Dead) {
        return;
    }
    DrawRope();
    DrawReticle();
    DrawShip(tilt);
    DrawShieldedFlash(tilt);
    DrawShield(shieldAnim);
}

// Eight chain links turning round the reticle.
void Player5::DrawReticle() const {
    GameState& gs = GameState::Instance();
    const float px = ReticleX();
    const float py = ReticleY();
    // The turn follows the play time counter, two degrees a count, and not the ship's own frame.
    const float spin = kSpinPerFrame * static_cast<float>(gs.config.battleReport[BattleReportCounters::PlayTime]);
    BlitFillColour = CurrentEnergy() > 0 ? kBrightLinks : kDullLinks;
    for (int k = 0; k < kLinks; ++k) {
        const float a = kLinkStep * static_cast<float>(k) + spin;
        std::int32_t cellX = 0;
        std::int32_t cellY = 0;
        SpriteCellFromAngle180(cellX, cellY, a, 32, 1, 384, 8, kLinkCell, kLinkCell);
        BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(px + CosDeg(a) * kLinkRadius) - kLinkCell / 2,
                       ScreenY(py + SinDeg(a) * kLinkRadius) - kLinkCell / 2, kLinkCell, kLinkCell, cellX, cellY);
    }
}

void Player5::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.F32(reticleDistance);
    hash.F32(reticleAngle);
    hash.U8(targetCooldown);
    hash.I8(tilt);
}
