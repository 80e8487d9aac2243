/*
 * Places the joints of a limb from its angles and lengths, and bends it. Angles are absolute, so a
 * turn at one joint has to be added to every segment outside it as well. AddAngleFrom changes
 * angles only, which leaves the start points stale until UpdateJoints runs again.
 */
#include "play/SegmentChain.h"

#include <cmath>

#include "engine/core/Maths.h"

namespace {

struct Point {
    float x, y;
};

Point EndOf(const ChainSegment& s) { return {s.x + CosDeg(s.angle) * s.length, s.y + SinDeg(s.angle) * s.length}; }

}  // namespace

template <std::int32_t N>
void SegmentChain<N>::UpdateJoints(float x, float y) {
    segments[0].x = x;
    segments[0].y = y;
    for (std::int32_t k = 0; k + 1 < N; ++k) {
        const Point end = EndOf(segments[k]);
        segments[k + 1].x = end.x;
        segments[k + 1].y = end.y;
    }
}

template <std::int32_t N>
bool SegmentChain<N>::AddAngleFrom(std::int32_t i, float delta) {
    if (i < 0 || i >= N) {
        return false;
    }
    for (std::int32_t k = i; k < N; ++k) {
        segments[k].angle += delta;
    }
    return true;
}

// The template bodies are visible only here, so another length needs a line here and its extern
// match in the header.
template struct SegmentChain<3>;
template struct SegmentChain<4>;
template struct SegmentChain<5>;
template struct SegmentChain<11>;

void UpdateArm(SegmentChain<5>& arm, float baseX, float baseY, float targetX, float targetY, float maxTurn) {
    constexpr std::int32_t kOutermost = 3;
    arm.UpdateJoints(baseX, baseY);
    ChainSegment* s = arm.segments;
    for (std::int32_t k = kOutermost; k >= 0; --k) {
        const float desired = Atan2Deg(targetY - s[k].y, targetX - s[k].x);
        const float old = s[k].angle;
        s[k].angle = ApproachAngle(desired, s[k].angle, maxTurn);
        // A turn that wraps, say from 355 to 5, gives -350, which is the same direction change as
        // +10.
        const float delta = s[k].angle - old;
        // The outer segments swing with this one about its start.
        Point p = EndOf(s[k]);
        for (std::int32_t j = k + 1; j <= kOutermost; ++j) {
            s[j].x = p.x;
            s[j].y = p.y;
            s[j].angle += delta;
            p = EndOf(s[j]);
        }
        if (std::fabs(s[k].angle - desired) < 1.0f) {
            return;
        }
    }
}
