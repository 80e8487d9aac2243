#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/AnchorList.h"
#include "play/GameObject.h"
#include "weapons/ShootHolder.h"  // up: the ship holds its weapon holder by value

class BulletBase;
class EnemyBase;
class InputEx;
class TaskManager;
struct PlayerDataRecord;
struct StageStartRecord;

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
// Task::state. Every type's Update runs, in this order: Move, the tilt
// step, its own steps, CheckFire and its buttons, CheckCollisions, its
// anchor upkeep, UpdateState and the frame counter.
class PlayerBase : public GameObject {
public:
    static constexpr int kLayer = TaskLayer::Player;
    static constexpr std::uint8_t kNoWeapon = 255;
    static constexpr std::uint16_t kDeadFrames = 48;
    static constexpr std::uint16_t kRespawnFrames = 48;
    static constexpr std::uint16_t kShieldedFrames = 150;

    // Below the field at (32, 160), respawning for 48 frames, with the
    // default weapon and nothing anchored; decoy 1 makes the decoy.
    explicit PlayerBase(std::uint8_t decoy);

    // An anchor of this ship touched the enemy.
    virtual void AttachAnchor(EnemyBase* enemy) = 0;
    // The 8 x 8 marker of the ship's hit box, drawn above everything of play
    // by the stage's overlay; nothing while the ship cannot be hit.
    virtual void DrawHitMarker();
    // Enemy bullets, enemy bodies, the anchor list and items against the
    // ship, once per frame.
    virtual void CheckCollisions();
    // The type's own clean-up when the ship is hit.
    virtual void OnMiss() = 0;

    // The start weapon and options of the stage: the weapon byte read as
    // signed (255 is -1, the holder's own default) becomes both the default
    // and the current weapon.
    void ApplyPlayerData(const PlayerDataRecord& record);

    // Eight-way movement with the push of the sideways scroll, the field's
    // bounds and the exhaust.
    void Move(float speed, float speedButton1, std::uint32_t burnerColour, std::uint8_t particleColour);
    // The sprite leans toward the sideways motion and back to upright.
    void StepTilt(std::int8_t& tilt) const;
    // The holder's frame and, while button 1 or 3 is held, a volley.
    void CheckFire(const InputEx& input);
    // The two halves of CheckFire, for the types that handle a button
    // between them: the holder's frame unless Dead or StageOver, and the
    // volley while the ship can act and button 1 or 3 is held.
    void TickWeapon();
    void FireIfHeld(const InputEx& input);
    // While an enemy is anchored: 1 energy for 10 points a frame, or the
    // rank gauge rises once the energy is spent.
    void DrainAnchor();
    // The anchor upkeep of the types that hold one enemy and drain: the rope
    // relaxed toward it, then the drain; nothing while nothing is anchored.
    void HoldFirstAnchor();
    // The rope relaxed toward the enemy whose weapon is in use, for the
    // types that do not drain; nothing while nothing is anchored.
    void RelaxRopeToLast();
    // The anchor button's let-go of the "Anchor" and "Device" ships: the
    // energy pays `cost`, the list empties, the default weapon returns and
    // every enemy bullet is erased.
    void LetGo(std::int32_t cost);
    // End of frame: anchor markers and the multiplier, rank-up, extends
    // and the life cycle.
    void UpdateState();
    // An extra life when the score has reached the next threshold.
    void PopExtend();
    // The current weapon becomes the default again.
    void ReturnToDefaultWeapon();

    // The common pieces of every type's Draw.
    void DrawRope() const;
    void DrawShip(std::int8_t tilt) const;
    void DrawShieldedFlash(std::int8_t tilt) const;
    // Advances the shield's animation on the frames it is shown.
    void DrawShield(std::int8_t& shieldAnim) const;
    // The rope, the ship, the Shielded flash and the shield: all the
    // "Anchor" and "Device" ships draw, and the start of the "Bomb" ship's.
    void DrawPlainShip(std::int8_t tilt, std::int8_t& shieldAnim) const;
    // 2 x 2 dots every 4 degrees round the ship from startAngle while the
    // arc is below `arc` degrees, on odd play-time frames.
    void DrawGaugeArc(float radius, float startAngle, std::int32_t arc, std::uint8_t colour) const;

    bool Controllable() const { return state == PlayerState::Normal || state == PlayerState::Shielded; }
    // Whether the button of the hold counter (InputCounter) was pressed: its
    // counter is 1 on the second frame it is held.
    static bool Pressed(int counter);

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

protected:
    // The attach of the types that anchor one enemy at a time: the list
    // starts anew with it, its weapon is selected, the rope starts straight.
    void AttachOne(EnemyBase* enemy);
    // The attach of the types that keep a list: nothing for an enemy already
    // in it or when it is full; otherwise the enemy becomes the last entry
    // and its weapon the one in use. True when it was added.
    bool AttachToList(EnemyBase* enemy);
    // Button 1's turn of the list: the first entry's weapon is selected and
    // the entry goes to the end, so that the weapon in use still belongs to
    // the last entry. Nothing while the list is empty.
    void RotateAnchors();

private:
    // The rank gauge past 128: the rank rises and the burst shows it.
    void RankUp();
    // The life cycle's step on the frame the state's time runs out.
    void EndOfStateTime();
    // A Dead ship's time is up: a life goes, and after the last one the
    // continue offer or the game over takes over.
    void LoseLife();
};

// The extra-life rule on the record: one life when the score has reached the
// threshold after the extends already given; at most one per call, none from
// the sixth on (also for counts from a replay file past the table).
bool CheckExtend(StageStartRecord& record);

// Every enemy bullet (layer 14), whatever its task state, is erased. Nothing
// for a null manager.
void EraseAllEnemyBullets(TaskManager* tasks);

// The bullet's aimed flag: its heading within 6 degrees of the direction to
// (px, py), compared without wrapping round; returned as well.
bool MarkBulletAimedAtPlayer(BulletBase& bullet, float px, float py);

// The energy of the current stage-start record as play reads it: signed 16
// bits. Changes go through AddEnergy, which holds the result in 0..512.
std::int32_t CurrentEnergy();
void AddEnergy(std::int32_t delta);
