/*
 * Runs a bullet that sheds sparks, the sparks themselves and the burst at the muzzle. The bullet's
 * update moves it first, takes the heading from the resulting velocity and then uses the new
 * position and heading for a possible spark, so the order matters. Whether a spark appears depends
 * on a hash of the position, while its scatter and speed and the sprite's flicker come from the
 * random generator.
 */
#include "play/LightningBullet.h"

#include <cstdint>

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/Bullet.h"
#include "play/BulletEraseEffect.h"
#include "play/ParticleBurst.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"

namespace {
constexpr int kCell = 16;
constexpr int kCellX = 512;
constexpr int kCellY = 0;
constexpr std::int32_t kHeadings = 32;
constexpr int kFlickerRows = 3;
constexpr Rect kBox{-2.0f, -2.0f, 2.0f, 2.0f};

// The low 32 bits of a product truncated toward zero. A product beyond the
// 64-bit range (only an absurd speed makes one, and that bullet leaves the
// field in the same update) takes 0.
std::uint32_t TruncatedLowBits(float product) {
    constexpr float kLimit = 0x1p63f;
    // Written as a negation so that NaN, which fails both comparisons, also takes 0; converting it
    // or an out-of-range value to an integer would be undefined.
    if (!(product > -kLimit && product < kLimit)) {
        return 0;
    }
    // The signed step keeps negative products defined: -3.7 becomes -3 and then 0xFFFFFFFD,
    // whereas a direct cast of a negative float to unsigned would be undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(product));
}
}  // namespace

bool LightningBullet::SparksAt(float x, float y) { return (SeedHash(TruncatedLowBits(x * y)) & 1) != 0; }

void LightningBullet::Update() {
    MoveBullet(*this);
    heading = Atan2Deg(vy, vx);
    // The owner test must come first, as the task count is read through it. At the limit the spark
    // is simply left out and the bullet goes on unchanged.
    if (owner != nullptr && SparksAt(x, y) && owner->TotalCount() < kOptionalEffectTaskLimit) {
        owner->CreateFront<LightningBulletEffect>(TaskLayer::Effect, x, y, heading);
    }
    EndBulletFrame(*this);
}

void LightningBullet::Draw() {
    std::int32_t cellX = kCellX;
    std::int32_t cellY = kCellY;
    SpriteCellFromAngle(cellX, cellY, heading, kHeadings, 1, kCellX, kCellY, kCell, kCell);
    // The flicker adds 0, 16 or 32 to the row after the heading has chosen the cell, so the
    // direction shown is kept.
    cellY += kCell * static_cast<std::int32_t>(RandomU32() % kFlickerRows);
    GameState& gs = GameState::Instance();
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x) - kCell / 2, ScreenY(y) - kCell / 2, kCell, kCell, cellX,
               cellY);
}

bool LightningBullet::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return playerShape->OverlapsRect(&playerX, &playerY, &x, &y, &kBox);
}

void LightningBullet::Erase() {
    MakeBulletErase(owner, x, y, vx, vy, heading, EraseSparks::BelowTaskLimit);
    state = TaskState::Dead;
}

void LightningBullet::HashPlay(PlayHash& hash) const {
    BulletBase::HashPlay(hash);
    hash.F32(heading);
}

// The first draw goes to y, the second to x.
LightningBulletEffect::LightningBulletEffect(float x, float y, float angle) {
    // Each coordinate is shifted separately round the bullet: a draw of 0.25 gives 1 pixel less,
    // 0.5 no shift.
    this->y = y + 4.0f * RandomFloat() - 2.0f;
    this->x = x + 4.0f * RandomFloat() - 2.0f;
    const float speed = 1.0f + RandomFloat();
    const Velocity v = VelocityFromAngle(angle, speed);
    vx = v.vx;
    vy = v.vy;
    frame = static_cast<std::int32_t>(RandomU32() % 17);
}

void LightningBulletEffect::Update() { ItemEffectUpdate(*this); }

void LightningBulletEffect::Draw() {
    DIB4::SetPixel(&GameState::Instance().screen, ScreenX(x), ScreenY(y), (frame & 1) != 0 ? 1 : 2);
}

LightningBulletShootParticle::LightningBulletShootParticle(float x, float y) {
    StartParticleBurst(BurstLooks::kLightningShoot, particles, kParticles, x, y);
}

void LightningBulletShootParticle::Update() {
    if (StepParticleBurst(BurstLooks::kLightningShoot, particles, count, frame)) {
        state = TaskState::Dead;
    }
}

void LightningBulletShootParticle::Draw() { DrawParticleBurst(BurstLooks::kLightningShoot, particles, count); }
