/*
 * Gives enemy bullets their common start, turning an angle and speed into a velocity, and feeds
 * the fields they share into the play hash.
 */
#include "play/BulletBase.h"

#include "play/PlayHash.h"

BulletBase::BulletBase(float x, float y, float angle, float speed, std::int32_t ownerSerialId)
    : CollisionObject(x, y, VelocityFromAngle(angle, speed)),
      ownerSerialId(ownerSerialId),
      timeScale(1.0f),
      deflected(0),
      aimed(0) {}

void BulletBase::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.I32(ownerSerialId);
    hash.F32(timeScale);
    hash.U8(deflected);
    hash.U8(aimed);
}
