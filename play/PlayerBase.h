#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/AnchorList.h"
#include "play/GameObject.h"
#include "weapons/ShootHolder.h"  // up: the ship holds its weapon holder by value

class EnemyBase;

// Where the ship is in its life.
enum class PlayerState : std::uint8_t {
    Normal = 0,     // steers, fires, throws anchors; a hit kills
    Shielded = 1,   // as Normal, but cannot die
    Dead = 2,       // invisible; no control, fire or collisions
    Respawn = 3,    // flies in by itself, erasing every enemy bullet
    StageOver = 4,  // no control or fire; collisions cannot kill
};

// The player's ship (layer 12), of one of the five types, or the decoy.
// Note that `state` is the ship's PlayerState; the task state is
// Task::state.
class PlayerBase : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Player;
    static constexpr std::uint8_t kNoWeapon = 255;

    // Below the field at (32, 160), respawning for 48 frames, with the
    // default weapon and nothing anchored; decoy 1 makes the decoy.
    explicit PlayerBase(std::uint8_t decoy);

    // An anchor of this ship touched the enemy.
    virtual void AttachAnchor(EnemyBase* enemy) = 0;
    virtual void DrawHitMarker() = 0;
    // Enemy bullets, enemy bodies, the anchor list and items against the
    // ship, once per frame.
    virtual void CheckCollisions();
    // The type's own clean-up when the ship is hit.
    virtual void OnMiss() = 0;

    void HashPlay(PlayHash& hash) const override;

    std::uint8_t weapon;     // the default WeaponId of the stage's player data; 255 none
    std::uint8_t invincible; // practice: a hit does not kill
    std::uint8_t assist;     // enemy bullets aimed at the ship are marked
    std::uint8_t decoy;      // 1 for the decoy; also the holder's weapon set
    PlayerState state;
    std::uint16_t stateTimer;  // frames left in the state; 0 none
    ShootHolder holder;
    AnchorList anchors;
    AnchorRope rope;
};
