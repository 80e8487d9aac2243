#pragma once

#include <cstdint>

#include "play/CollisionRects.h"
#include "play/GameObject.h"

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
