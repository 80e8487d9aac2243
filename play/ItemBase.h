#pragma once

#include "play/CollisionRects.h"
#include "play/GameObject.h"

class PlayerBase;

// The pick-ups (layer 6). The ship asks each whether it touches the ship's
// shape and then has it collected.
class ItemBase : public CollisionObject {
public:
    using CollisionObject::CollisionObject;

    virtual bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) = 0;
    // Gives the reward and ends the item.
    virtual void Collect(PlayerBase* player) = 0;

    void HashPlay(PlayHash& hash) const override;
};
