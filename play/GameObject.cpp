/*
 * Objects add nothing to the play hash unless their class overrides HashPlay; HashCommon feeds the
 * shared fields in one fixed order.
 */
#include "play/GameObject.h"

#include "engine/core/Maths.h"
#include "play/PlayHash.h"

void GameObject::HashPlay(PlayHash&) const {}

void GameObject::HashCommon(PlayHash& hash) const {
    hash.Class(*this);
    hash.I8(layer);
    hash.U8(static_cast<std::uint8_t>(state));
    hash.F32(x);
    hash.F32(y);
    hash.F32(vx);
    hash.F32(vy);
    hash.I32(frame);
}

Velocity VelocityFromAngle(float angle, float speed) {
    return {CosDeg(angle) * speed, SinDeg(angle) * speed};
}
