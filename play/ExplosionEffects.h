#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "play/GameObject.h"

// The animated explosion sprites and the smoke puff (layer 5): each drifts
// from where it was made along its angle, slowing down, and runs through the
// phases of its cells once. They only show; their creators add them to
// layer 5.

// One row of the table the four share.
struct ExplosionLook {
    std::int32_t life;  // updates until the dead state
    float damping;
    std::int32_t cell;  // square cells of this size
    std::int32_t framesPerPhase;
    std::int32_t x0, y0;  // the cell of phase 0 on the common sheet
    std::int32_t perRow;  // phases in a row of the sheet
    bool oddFramesOnly;   // drawn only while the play-time counter is odd
};

enum class ExplosionKind : std::uint8_t { Small, Normal, Large, Smoke };

template <ExplosionKind Kind>
class ExplosionSprite : public GameObject {
public:

    // At (x, y), moving along angle degrees at speed, frame 0.
    ExplosionSprite(float x, float y, float angle, float speed) : GameObject(x, y, VelocityFromAngle(angle, speed)) {}

    void Update() override;
    void Draw() override;

    static const ExplosionLook& Look();
};

// 16 x 16, 14 phases of 2 frames.
class SmallExplosionEffect final : public ExplosionSprite<ExplosionKind::Small> {
public:
    using ExplosionSprite::ExplosionSprite;
};
// 32 x 32, 16 phases of 3 frames.
class ExplosionEffect final : public ExplosionSprite<ExplosionKind::Normal> {
public:
    using ExplosionSprite::ExplosionSprite;
};
// 64 x 64, 16 phases of 4 frames in two rows.
class LargeExplosionEffect final : public ExplosionSprite<ExplosionKind::Large> {
public:
    using ExplosionSprite::ExplosionSprite;
};
// 16 x 16, 16 phases of 3 frames, shown every other frame.
class SmokeEffect final : public ExplosionSprite<ExplosionKind::Smoke> {
public:
    using ExplosionSprite::ExplosionSprite;
};

extern template class ExplosionSprite<ExplosionKind::Small>;
extern template class ExplosionSprite<ExplosionKind::Normal>;
extern template class ExplosionSprite<ExplosionKind::Large>;
extern template class ExplosionSprite<ExplosionKind::Smoke>;
