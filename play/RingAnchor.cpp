/*
 * Pushes enemy bullets away from a ring's centre, and plays the flash left where pieces of a ring
 * break up. A ring repels before it counts its frame, so the update that ends it still turns
 * bullets. The mark it leaves in a bullet's deflected field lets a later ring act on that bullet
 * even when it lies outside.
 */
#include "play/RingAnchor.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "play/BulletBase.h"
#include "play/BulletEraseEffect.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/ScreenPosition.h"
#include "play/WrappingInt.h"

namespace {
constexpr int kEraseCell = 16;
constexpr int kEraseX = 256;
constexpr int kEraseY = 0;
constexpr std::uint32_t kEraseColour = 0xAAAAAAAAu;
}  // namespace

// ---- RingAnchor -------------------------------------------------------------

void RingAnchor::Update() {
    RepelBullets();
    frame = WrapAdd(frame, 1);
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
}

bool RingAnchor::HitTest(float enemyX, float enemyY, CollisionBase<float>*) {
    return LengthF(enemyX - x, enemyY - y) < radius;
}

void RingAnchor::RepelBullets() {
    if (CurrentEnergy() <= 0) {
        return;
    }
    ForEachLiveBullet(owner, [&](BulletBase& bullet) {
        const float d = LengthF(bullet.x - x, bullet.y - y);
        // A bullet exactly on the ring is neither inside nor outside.
        if (!(d < radius) && bullet.deflected == 0) {
            return;
        }
        // The angle from bullet to centre is turned by half a circle to point outward. A bullet 10
        // to the right of the centre gives 180 + 180 = 360 degrees and flies right.
        const float out = Atan2Deg(y - bullet.y, x - bullet.x) + 180.0f;
        const float speed = LengthF(bullet.vx, bullet.vy);
        bullet.vx = CosDeg(out) * speed;
        bullet.vy = SinDeg(out) * speed;
        // This uses the distance from before the turn, so a marked bullet exactly on the ring is
        // turned but keeps its timeScale.
        if (d > radius) {
            bullet.timeScale = kOutsideTimeScale;
        }
        if (bullet.deflected == 0) {
            bullet.deflected = 1;
            owner->CreateFront<BulletEraseParticle>(TaskLayer::Effect, bullet.x, bullet.y, out);
        }
    });
}

void RingAnchor::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.F32(radius);
}

// ---- AnchorEraseEffect ------------------------------------------------------

void AnchorEraseEffect::Update() {
    x += vx;
    y += vy;
    frame = WrapAdd(frame, 1);
    if (frame >= kLife) {
        state = TaskState::Dead;
    }
}

void AnchorEraseEffect::Draw() {
    GameState& gs = GameState::Instance();
    BlitFillColour = kEraseColour;
    // The flash cells lie side by side in the sheet: frame 3 reads from x = 256 + 16 * 3 = 304.
    BlitSilhouette(&gs.commonSheet, &gs.screen, SpriteLeft(x, kEraseCell), SpriteTop(y, kEraseCell), kEraseCell,
                   kEraseCell, kEraseX + kEraseCell * frame, kEraseY);
}
