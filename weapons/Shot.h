#pragma once

#include <cstdint>

#include "play/ShotBase.h"

class TaskManager;

// The field a shot lives in: it dies when it is strictly beyond an edge.
struct ShotField {
    float left, right, top, bottom;
};

// The plain player bullet (layers 7 and 9): flies straight, dies off the
// field or on its first hit, armoured enemy or not. Its update, hit test and
// hit are also the bodies of those slots in the other shot classes that
// take them, through the static forms below.
class Shot : public ShotBase {
public:
    static constexpr float kSpeed = 8.0f;

    // The creator sets `power` and links the shot.
    using ShotBase::ShotBase;

    void Update() override { Update(*this); }
    void Draw() override;
    bool HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) override {
        return HitTest(*this, enemyX, enemyY, enemyShape);
    }
    void OnHit() override { OnHit(*this); }
    std::int32_t Damage() override { return power != 0 ? 100 : 90; }

    void HashPlay(PlayHash& hash) const override;

    static constexpr ShotField kField{-16.0f, 208.0f, 0.0f, 144.0f};

    // One step along the velocity; dead beyond x -16..208 or y 0..144.
    static void Update(ShotBase& shot) { FlyWithin(shot, kField); }
    // The step of the shots that live in a field of their own.
    static void FlyWithin(ShotBase& shot, const ShotField& field);
    // A box of +-4 around the shot against the enemy's shape.
    static bool HitTest(ShotBase& shot, float enemyX, float enemyY, CollisionBase<float>* enemyShape);
    // The erase flash thrown back and the sparks, then the dead state.
    static void OnHit(ShotBase& shot);
    // The marks of a hit at (x, y) on layer 5: the erase flash drifting
    // along flashAngle at flashSpeed and the sparks thrown round sparkAngle.
    static void HitMarks(TaskManager* tasks, float x, float y, float flashAngle, float flashSpeed, float sparkAngle);

    std::uint8_t power = 0;  // 1: 100 damage and the brighter cells
};
