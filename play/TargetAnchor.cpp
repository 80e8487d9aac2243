/*
 * Acts as a short-lived shot with two separate reaches, both taken from boxSize: a square tested
 * against enemies when they ask, and a circle that cancels bullets on each of its own updates.
 */
#include "play/TargetAnchor.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "play/BulletBase.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/SpriteDraws.h"
#include "play/ShipBulletCancel.h"
#include "play/WrappingInt.h"

TargetAnchor::TargetAnchor(float x, float y, float boxSize) : ShotBase(x, y, 0.0f, 0.0f), boxSize(boxSize) {}

void TargetAnchor::Update() {
    // Runs before the frame advances, so the update that ends the square still cancels bullets.
    CancelBullets();
    frame = WrapAdd(frame, 1);
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

void TargetAnchor::CancelBullets() {
    // Read once: the first bullets' cost does not unpower the later ones.
    const bool powered = CurrentEnergy() != 0;
    const std::uint32_t crystal = GameState::Instance().play.current.crystal;
    // Integer division drops the units: 1234 crystals make each popup worth 1230.
    const auto value = static_cast<std::int32_t>(crystal / 10 * 10);
    ForEachLiveBullet(owner, [&](BulletBase& bullet) {
        if (LengthF(bullet.x - x, bullet.y - y) < boxSize) {
            bullet.Erase();
            PayCancelledBullet(owner, bullet, value, powered);
        }
    });
}

void TargetAnchor::Draw() {
    const auto side = static_cast<int>(boxSize);
    DrawFlashDisc(x, y, side);
}

bool TargetAnchor::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    // Half the side goes in here, so a boxSize of 32 reaches 16 each way, while bullets are
    // cancelled up to 32 away.
    CollisionRects<float, 1> box = SquareShape(boxSize / 2.0f);
    return enemyShape->Collides(&enemyX, &enemyY, &x, &y, &box);
}

void TargetAnchor::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.F32(boxSize);
}
