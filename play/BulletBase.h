#pragma once

#include <cstdint>

#include "engine/core/TaskManager.h"
#include "play/CollisionRects.h"
#include "play/GameObject.h"
#include "play/TaskCast.h"

// Every enemy bullet (layer 14). The fields are shared by all bullet
// classes, so that the ship code that slows, turns or marks bullets works on
// any of them.
class BulletBase : public CollisionObject {
public:
    // Unlinked, at (x, y), frame 0, flying at angle degrees and speed, at
    // full time scale and neither deflected nor aimed.
    BulletBase(float x, float y, float angle, float speed, std::int32_t ownerSerialId);

    virtual bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) = 0;
    // Cancels the bullet: its erase effect, then the dead state.
    virtual void Erase() = 0;

    void HashPlay(PlayHash& hash) const override;

    std::int32_t ownerSerialId;  // the enemy that fired it; kept, not used by the bullet
    float timeScale;             // factor on the velocity for the next move only
    std::uint8_t deflected;      // turned by the circle ship
    std::uint8_t aimed;          // heading at the ship, for the assist display
};

// Calls f(bullet) for every enemy bullet of layer 14 that is not in its dead
// state, walking from the first task of the layer while the tasks are on it
// and passing over tasks of other classes. f may erase the bullet and create
// tasks on other layers. Nothing for a null manager.
template <class F>
void ForEachLiveBullet(TaskManager* tasks, F f) {
    if (tasks == nullptr) {
        return;
    }
    TaskCast<BulletBase> asBullet;
    for (Task* t = tasks->FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
         t = t->next) {
        BulletBase* bullet = asBullet(t);
        if (bullet != nullptr && bullet->state != TaskState::Dead) {
            f(*bullet);
        }
    }
}
