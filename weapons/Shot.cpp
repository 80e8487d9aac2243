/*
 * Holds the plain shot's drawing and hashing, and the movement, hit test and hit response that
 * other shot classes borrow. The borrowed bodies take a ShotBase, so they touch only the common
 * fields and never power. A shot ends by having its state set to Dead.
 */
#include "weapons/Shot.h"

#include "engine/core/Maths.h"
#include "engine/core/TaskManager.h"
#include "play/PlayHash.h"
#include "play/ShotEraseEffect.h"
#include "weapons/ShotSprite.h"

void Shot::Draw() { DrawShotSprite(*this, power != 0 ? ShotRow::Power : ShotRow::Plain); }

void Shot::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.U8(power);
}

void Shot::FlyWithin(ShotBase& shot, const ShotField& field) {
    shot.x += shot.vx;
    shot.y += shot.vy;
    // Tested after the step, so a shot landing exactly on x 208 of the plain field lives until its
    // next step right.
    if (shot.x < field.left || shot.x > field.right || shot.y < field.top || shot.y > field.bottom) {
        shot.state = TaskState::Dead;
    }
    shot.frame += 1;
}

bool Shot::HitTest(ShotBase& shot, float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    static const Rect kBox{-4.0f, -4.0f, 4.0f, 4.0f};
    return enemyShape->OverlapsRect(&enemyX, &enemyY, &shot.x, &shot.y, &kBox);
}

void Shot::OnHit(ShotBase& shot) {
    const float heading = Atan2Deg(shot.vy, shot.vx);
    // A shot flying up at heading 270 throws its flash toward 450, which is straight down, and its
    // sparks onward at 270.
    HitMarks(shot.owner, shot.x, shot.y, heading + 180.0f, 1.0f, heading);
    shot.state = TaskState::Dead;
}

void Shot::HitMarks(TaskManager* tasks, float x, float y, float flashAngle, float flashSpeed, float sparkAngle) {
    if (tasks != nullptr) {
        tasks->CreateFront<ShotEraseEffect>(TaskLayer::Effect, x, y, flashAngle, flashSpeed);
        tasks->CreateFront<ShotEraseParticle>(TaskLayer::Effect, x, y, sparkAngle);
    }
}
