#pragma once

#include <cstdint>

// A limb of rigid segments joined end to end: the wings, tentacles and arms
// of the large enemies. The owners bend and turn it each frame, then draw
// the limb and place their shapes along its joints.

// One segment: where it starts (the base point for the first, otherwise the
// end of the one before), its absolute direction in degrees (0 right, 90
// down; not relative to the segment before) and its length.
struct ChainSegment {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float length = 0.0f;
};

// N segments from base to tip; the position of the last is the tip of the
// limb, its angle and length play no part in the joints.
template <std::int32_t N>
struct SegmentChain {
    static_assert(N >= 2);

    // The base at (x, y) and every later start point from the angles and
    // lengths before it.
    void UpdateJoints(float x, float y);
    // Turns segments i to N - 1 by delta, which bends the limb rigidly at
    // joint i. False, changing nothing, for an i outside 0 to N - 1.
    bool AddAngleFrom(std::int32_t i, float delta);

    ChainSegment segments[N];
};

// The limbs the game has: wings of 3, tentacles of 4 and 11, arms of 5.
extern template struct SegmentChain<3>;
extern template struct SegmentChain<4>;
extern template struct SegmentChain<5>;
extern template struct SegmentChain<11>;

// One reaching step of an arm of five toward a target, from its base: the
// four segments are turned toward the target from the outermost inward, each
// by at most maxTurn degrees, turning the segments outside it with it, until
// one is left pointing within a degree of the target by the plain difference
// of the two angles (a segment's angle lies in [0, 360), the direction to
// the target in (-180, 180], so a target above a segment never stops the
// pass there). The tip keeps the position of the joints computed first.
void UpdateArm(SegmentChain<5>& arm, float baseX, float baseY, float targetX, float targetY, float maxTurn);
