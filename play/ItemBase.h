#pragma once

#include <cstdint>

#include "play/CollisionRects.h"
#include "play/GameObject.h"

class PlayerBase;

// The pick-ups (layer 6). The ship asks each whether it touches the ship's
// shape and then has it collected.
class ItemBase : public CollisionObject {
public:
    static constexpr int kLayer = TaskLayer::Item;

    using CollisionObject::CollisionObject;

    virtual bool HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) = 0;
    // Gives the reward, makes the collection effect, requests the sound and
    // ends the item.
    virtual void Collect(PlayerBase* player) = 0;

    void HashPlay(PlayHash& hash) const override;

    // How an energy or score item falls and homes in on a ship.
    struct HomingFall {
        std::int32_t homesAfter;  // frames of age before it may home
        float homingSpeed;
        float bottom;  // lost below this y
    };

protected:
    // From the first two frames on, in which it only waits: homing in on the
    // nearest ship within 96 pixels that is in play, or else falling; the
    // grid under it looked up on odd frames; the age; the dead state below
    // the bottom.
    void StepHomingFall(const HomingFall& fall, std::uint8_t& homing, std::uint8_t& overEnemy);
    // The start velocity of the energy and score items, upward, by the
    // stateless hash of the position so that a replay drops them alike.
    static Velocity HomingItemStart(float x, float y);

    // The two bodies every item's HitTest is: a square of +-4 round the item
    // (energy, score and extend items) or of +-8 (the medals), against the
    // ship's shape.
    bool HitTestSmall(float playerX, float playerY, CollisionBase<float>* playerShape);
    bool HitTestMedal(float playerX, float playerY, CollisionBase<float>* playerShape);
};
