#pragma once

#include <cstdint>

#include "play/CollisionRects.h"
#include "play/GameObject.h"

// The player's shots (layers 7 to 9) and anchors and bombs (layer 11). An
// enemy tests them against its own shape in its update; each shot decides
// how it meets that shape.
class ShotBase : public CollisionObject {
public:
    // Unlinked, at (x, y), frame 0, flying at angle degrees and speed; the
    // creator adds it to its layer.
    ShotBase(float x, float y, float angle, float speed);

    virtual bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) = 0;
    // Called by an enemy each time the shot passes its hit test, whether the
    // hit does damage or not.
    virtual void OnHit() = 0;
    // Hit points taken from the enemy (anchors: 0).
    virtual std::int32_t Damage() = 0;
    // Where a hit is credited: the score item of an anchored-weapon hit is
    // made there.
    virtual float GetX() { return x; }
    virtual float GetY() { return y; }

    void HashPlay(PlayHash& hash) const override;
};
