/*
 * Borrows the plain shot's flight and hit test, but its own hit response leaves the state alone,
 * so only leaving the field ends it here.
 */
#include "weapons/ThroughShot.h"

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "play/ShotEraseEffect.h"
#include "weapons/Shot.h"
#include "weapons/ShotSprite.h"

namespace {
constexpr std::uint8_t kSilhouetteColour = 7;
constexpr float kSparkSpread = 60.0f;
}  // namespace

void ThroughShot::Update() { Shot::Update(*this); }

void ThroughShot::Draw() { DrawShotSilhouette(*this, ShotRow::Plain, kSilhouetteColour); }

bool ThroughShot::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return Shot::HitTest(*this, enemyX, enemyY, enemyShape);
}

void ThroughShot::OnHit() {
    // Leaves before the random draw, so a skipped frame takes no number from the generator.
    if (frame % 2 == 0 || owner == nullptr) {
        return;
    }
    // One offset serves both marks, which keeps the flash exactly opposite the sparks.
    const float r = RandomFloat() * kSparkSpread - kSparkSpread / 2;
    const float heading = Atan2Deg(vy, vx);
    owner->CreateFront<ShotEraseEffect>(TaskLayer::Effect, x, y, r + 180.0f + heading, 1.0f);
    owner->CreateFront<ShotEraseParticle>(TaskLayer::Effect, x, y, r + heading);
}
