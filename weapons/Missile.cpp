/*
 * Runs a missile that accelerates in a straight line and the blast it turns into. Update eases the
 * velocity toward a target fixed at launch; a hit goes through Burst, which creates the blast,
 * leaves the marks and marks the shot dead. Burst and the static Draw take any ShotBase, so other
 * shots can use them. The blast then moves, counts its frames and decides by them when it can hit.
 */
#include "weapons/Missile.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"
#include "play/ShotEraseEffect.h"
#include "weapons/Shot.h"
#include "weapons/ShotSprite.h"

namespace {

constexpr float kLaunchSpeed = 1.0f / 32.0f;
constexpr float kTopSpeed = 32.0f;
constexpr float kEase = 256.0f;
constexpr ShotField kMissileField{-16.0f, 208.0f, -16.0f, 160.0f};
constexpr float kMarkSpeed = 2.0f;

constexpr int kCell = 16;
constexpr float kCellTilt = -5.0f;
constexpr int kDegreesPerCell = 11;

constexpr std::int32_t kBombLast = 16;
constexpr std::int32_t kBombPeriod = 4;
constexpr int kBombFirstCell = 24;
constexpr int kBombRow = 176;
constexpr std::uint8_t kBombPhases = 16;

}  // namespace

Missile::Missile(float x, float y, float angle) : ShotBase(x, y, angle, kLaunchSpeed) {
    // Parallel to the launch velocity, so easing toward it changes the speed and not the
    // direction.
    const Velocity top = VelocityFromAngle(angle, kTopSpeed);
    targetVx = top.vx;
    targetVy = top.vy;
}

// It moves before it gains speed, and is tested against the field after.
void Missile::Update() {
    x += vx;
    y += vy;
    // The gain shrinks as the gap closes: the speed goes from 0.031 to about 0.156 in the first
    // update, and 32 is approached but not overshot.
    vx += (targetVx - vx) / kEase;
    vy += (targetVy - vy) / kEase;
    if (x < kMissileField.left || x > kMissileField.right || y < kMissileField.top || y > kMissileField.bottom) {
        state = TaskState::Dead;
    }
    frame += 1;
}

bool Missile::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return Shot::HitTest(*this, enemyX, enemyY, enemyShape);
}

void Missile::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.F32(targetVx);
    hash.F32(targetVy);
}

// The heading less 5 degrees, whole degrees, 11 to a cell: the last cell,
// 32, takes the eight degrees just below a full turn.
void Missile::Draw(const ShotBase& shot) {
    GameState& gs = GameState::Instance();
    // A heading of 90 gives 85 and cell 7; a heading of 0 wraps to 355 and takes cell 32.
    const int n = static_cast<int>(NormalizeDegrees(Atan2Deg(shot.vy, shot.vx) + kCellTilt));
    const int k = n / kDegreesPerCell;
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(shot.x - kCell / 2), ScreenY(shot.y - kCell / 2), kCell, kCell,
               kCell * k, ShotRow::Homing);
}

void Missile::Burst(ShotBase& shot, float bombSpeed) {
    const float heading = Atan2Deg(shot.vy, shot.vx);
    // Without an owner there is no list to put a blast in, but the shot still dies.
    if (TaskManager* tasks = shot.owner) {
        tasks->CreateFront<MissileBomb>(shot.layer, shot.x, shot.y, heading, bombSpeed);
    }
    Shot::HitMarks(shot.owner, shot.x, shot.y, heading, kMarkSpeed, heading);
    shot.state = TaskState::Dead;
}

MissileBomb::MissileBomb(float x, float y, float angle, float speed)
    : ShotBase(x, y, angle, speed), anim(static_cast<std::uint8_t>(RandomU32() & 15u)) {}

void MissileBomb::Update() {
    x += vx;
    y += vy;
    frame += 1;
    // Frame 16 is still alive, so the blast can hit on its last multiple of four; the 17th update
    // ends it.
    if (frame > kBombLast) {
        state = TaskState::Dead;
    }
}

void MissileBomb::Draw() {
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x - kCell / 2), ScreenY(y - kCell / 2), kCell, kCell,
               (kBombFirstCell + anim / 2) * kCell, kBombRow);
    // Advanced per drawn frame and kept out of the play hash, so the drawing rate cannot alter the
    // play state. Phases 0 to 15 halve to cells 24 to 31.
    anim = static_cast<std::uint8_t>((anim + 1) % kBombPhases);
}

bool MissileBomb::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    static const Rect kBlast{-8.0f, -8.0f, 8.0f, 8.0f};
    return frame % kBombPeriod == 0 && enemyShape->OverlapsRect(&enemyX, &enemyY, &x, &y, &kBlast);
}

// The state is left alone here, so the blast can hit again four frames later; only Update ends it.
void MissileBomb::OnHit() {
    if (owner != nullptr) {
        owner->CreateFront<ShotEraseParticle>(TaskLayer::Effect, x, y, Atan2Deg(vy, vx));
    }
}
