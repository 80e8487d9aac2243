/*
 * Gives shots their starting velocity and hashes their common state.
 */
#include "play/ShotBase.h"

ShotBase::ShotBase(float x, float y, float angle, float speed) : CollisionObject(x, y, VelocityFromAngle(angle, speed)) {}

void ShotBase::HashPlay(PlayHash& hash) const { HashCommon(hash); }
