/*
 * Turns bullets near the bomb into smaller bombs that do the same in turn, so a chain spreads by
 * one generation a frame. Each update runs the chain step before it counts the frame, so the
 * update that ends the bomb still takes bullets. The big flag picks the radius, box and disc for
 * all three uses.
 */
#include "play/Bomb.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "play/BulletBase.h"
#include "play/PlayHash.h"
#include "play/SpriteDraws.h"
#include "play/ShipBulletCancel.h"
#include "play/WrappingInt.h"

Bomb::Bomb(float x, float y, std::uint32_t chain, std::uint8_t powered, std::uint8_t big)
    : ShotBase(x, y, 0.0f, 0.0f), chain(chain), powered(powered), big(big) {}

void Bomb::Update() {
    ChainOnBullets();
    frame = WrapAdd(frame, 1);
    // The frame goes 1, 2, 3, 4 and then 5, which ends the bomb on its fifth update.
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

void Bomb::ChainOnBullets() {
    const float radius = big != 0 ? kDroppedRadius : kChainedRadius;
    const std::uint32_t crystal = GameState::Instance().play.current.crystal;
    ForEachLiveBullet(owner, [&](BulletBase& bullet) {
        if (!(LengthF(bullet.x - x, bullet.y - y) < radius)) {
            return;
        }
        bullet.Erase();
        // Put first in the layer, so that it first updates next frame.
        owner->CreateFront<Bomb>(kLayer, bullet.x, bullet.y, chain + 1, powered, std::uint8_t{0});
        // Paid with the chain before it counts up: chain 1 and crystal 250 give (1 + 2) x 10 = 30,
        // and the next bullet gives 40.
        PayCancelledBullet(owner, bullet, static_cast<std::int32_t>((chain + crystal / 100) * 10), powered != 0);
        ++chain;
    });
}

void Bomb::Draw() {
    const int start = big != 0 ? kDroppedSide : kChainedSide;
    const int side = start - frame * start / 4;
    DrawFlashDisc(x, y, side);
}

bool Bomb::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    CollisionRects<float, 1> box = SquareShape(big != 0 ? kDroppedHalfBox : kChainedHalfBox);
    return enemyShape->Collides(&enemyX, &enemyY, &x, &y, &box);
}

void Bomb::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.U32(chain);
    hash.U8(powered);
    hash.U8(big);
}
