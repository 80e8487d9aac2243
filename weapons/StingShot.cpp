/*
 * Lends the sting shot the plain shot's flight, hit test and hit, but with its own field, where a
 * shot at x -1 is already dead.
 */
#include "weapons/StingShot.h"

#include "weapons/Shot.h"
#include "weapons/ShotSprite.h"

namespace {
constexpr ShotField kField{0.0f, 210.0f, 0.0f, 144.0f};
}  // namespace

void StingShot::Update() { Shot::FlyWithin(*this, kField); }

void StingShot::Draw() { DrawShotSprite(*this, ShotRow::Sting); }

bool StingShot::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return Shot::HitTest(*this, enemyX, enemyY, enemyShape);
}

void StingShot::OnHit() { Shot::OnHit(*this); }
