/*
 * Two kinds of bullet brake, aim at the ship and then turn after it, and a third class shows the
 * afterimage that the first kind leaves. Both bullets run the same frame: Steer sets the velocity,
 * MoveBullet applies it and EndBulletFrame closes the update. HomingBullet hits with its own
 * position, while HomingBulletPower records its past positions and uses them for drawing, hitting
 * and erasing alike. The values that steer a bullet go into the play hash, the animation step does
 * not.
 */
#include "play/HomingBullet.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "play/Bullet.h"
#include "play/BulletEraseEffect.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/Particles.h"
#include "play/PlayerBase.h"
#include "play/ScreenPosition.h"
#include "play/SpriteDraws.h"
#include "play/WrappingInt.h"

namespace {

constexpr float kBrake = 0.95f;
constexpr float kMaxTurn = 2.0f;
constexpr std::int32_t kBirthFlashFrames = 2;
constexpr std::int8_t kAnimSteps = 8;
constexpr int kCell = 16;
constexpr int kCellX = 0;
constexpr int kCellY = 0;
constexpr int kAimedCellX = 512;
constexpr int kAimedCellY = 64;
constexpr int kTailCell = 8;
constexpr int kTailCellX = 384;
constexpr int kTailCellY = 0;
constexpr std::int32_t kAfterimageLastFrame = 8;

// The shared steering, at the start of both updates.
struct Steering {
    // The two references let Steer write to the bullet's own members; speed and homingStart are
    // copies that it only reads.
    float& heading;
    float speed;
    std::int32_t homingStart;
    std::int32_t& homingFrames;
};

// The frame chooses the phase. With homingStart 30 and homingFrames 60, frames below 30 brake,
// frame 30 aims, and the next 60 updates steer.
void Steer(BulletBase& b, Steering s) {
    if (b.frame < s.homingStart) {
        // The braking compounds: after 20 frames about 36 percent of the starting velocity is
        // left.
        b.vx *= kBrake;
        b.vy *= kBrake;
        return;
    }
    const PlayerBase* player = FindPlayer(b.owner);
    if (b.frame == s.homingStart) {
        // Aimed, but it keeps this frame's velocity.
        if (player != nullptr) {
            s.heading = Atan2Deg(player->y - b.y, player->x - b.x);
        }
        return;
    }
    // Once the count is 0 the velocity is left as it stands and the bullet flies straight on. Only
    // exactly 0 ends the steering.
    if (s.homingFrames == 0) {
        return;
    }
    if (player != nullptr) {
        s.heading = ApproachAngle(Atan2Deg(player->y - b.y, player->x - b.x), s.heading, kMaxTurn);
    }
    // This rebuilds the velocity at full speed, which undoes the braking at once. It runs without
    // a ship too, so such a bullet speeds up along its old heading and still uses up its homing
    // frames. A bullet built with homingFrames 0 doesn't get here and keeps its braked velocity.
    const Velocity v = VelocityFromAngle(s.heading, s.speed);
    b.vx = v.vx;
    b.vy = v.vy;
    s.homingFrames = WrapSub(s.homingFrames, 1);
}

void HashSteering(PlayHash& hash, float heading, float speed, std::int32_t homingStart, std::int32_t homingFrames) {
    hash.F32(heading);
    hash.F32(speed);
    hash.I32(homingStart);
    hash.I32(homingFrames);
}

std::int8_t NextAnim(std::int8_t anim) { return static_cast<std::int8_t>((anim + 1) % kAnimSteps); }

}  // namespace

HomingBullet::HomingBullet(float x, float y, float angle, float speed, std::int32_t homingStart,
                           std::int32_t homingFrames, std::int32_t ownerSerialId)
    : BulletBase(x, y, angle, speed, ownerSerialId), heading(angle), speed(speed), homingStart(homingStart),
      homingFrames(homingFrames), anim(0) {}

void HomingBullet::Update() {
    if (owner != nullptr) {
        // Made before the move, so the afterimage stays where the bullet was.
        owner->CreateBack<HomingBulletEffect>(TaskLayer::Effect, x, y);
    }
    Steer(*this, {heading, speed, homingStart, homingFrames});
    MoveBullet(*this);
    EndBulletFrame(*this);
}

void HomingBullet::Draw() {
    // The flash returns before the animation step, so the animation begins with the first real
    // sprite.
    if (frame < kBirthFlashFrames) {
        DrawDirectionSprite(x, y, Atan2Deg(vy, vx));
        return;
    }
    // Each of the four cells shows for two draws: steps 0 to 7 give offsets 0, 0, 16, 16, 32, 32,
    // 48, 48.
    const int step = kCell * (anim / 2);
    const SheetCell cell = aimed != 0 ? SheetCell{kAimedCellX + step, kAimedCellY, kCell, kCell}
                                      : SheetCell{kCellX + step, kCellY, kCell, kCell};
    BlitBulletCell(x, y, cell);
    anim = NextAnim(anim);
}

bool HomingBullet::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    return playerShape->ContainsPoint(&playerX, &playerY, &x, &y);
}

void HomingBullet::Erase() {
    MakeBulletErase(owner, x, y, vx, vy, heading, EraseSparks::Always);
    state = TaskState::Dead;
}

void HomingBullet::HashPlay(PlayHash& hash) const {
    BulletBase::HashPlay(hash);
    HashSteering(hash, heading, speed, homingStart, homingFrames);
}

HomingBulletPower::HomingBulletPower(float x, float y, float angle, float speed, std::int32_t homingStart,
                                     std::int32_t homingFrames, std::int32_t ownerSerialId)
    : BulletBase(x, y, angle, speed, ownerSerialId), heading(angle), speed(speed), homingStart(homingStart),
      homingFrames(homingFrames), anim(0) {
    // The whole tail is drawn and tested from the start, so each point needs a valid position
    // before ten updates have filled it.
    for (int i = 0; i < kTail; ++i) {
        tailX[i] = x;
        tailY[i] = y;
    }
}

void HomingBulletPower::Update() {
    Steer(*this, {heading, speed, homingStart, homingFrames});
    // The shift runs from the oldest end so that each point is copied before it is overwritten.
    for (int i = kTail - 1; i > 0; --i) {
        tailX[i] = tailX[i - 1];
        tailY[i] = tailY[i - 1];
    }
    // Point 0 takes the position before this frame's move, so what is seen and what hits trail one
    // step behind x and y.
    tailX[0] = x;
    tailY[0] = y;
    MoveBullet(*this);
    EndBulletFrame(*this);
}

namespace {

// The tail's one colour by the animation step; the assist colours while
// aimed.
std::uint8_t TailColour(std::int8_t anim, bool aimed) {
    switch (anim % kAnimSteps) {
        case 0:
            return 3;
        case 1:
            return aimed ? 6 : 2;
        default:
            return aimed ? 13 : 1;
    }
}

}  // namespace

void HomingBulletPower::Draw() {
    if (frame < kBirthFlashFrames) {
        DrawDirectionSprite(x, y, Atan2Deg(vy, vx));
        return;
    }
    GameState& gs = GameState::Instance();
    // The product repeats the colour in all eight hex digits: 13 gives 0xDDDDDDDD. It is a shared
    // setting and must be in place before the silhouettes are drawn.
    BlitFillColour = 0x11111111u * TailColour(anim, aimed != 0);
    for (int i = kTail - 1; i >= 0; --i) {
        BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(tailX[i]) - kTailCell / 2, ScreenY(tailY[i]) - kTailCell / 2,
                       kTailCell, kTailCell, kTailCellX, kTailCellY);
    }
    anim = NextAnim(anim);
}

bool HomingBulletPower::HitTest(float playerX, float playerY, CollisionBase<float>* playerShape) {
    for (int i = 0; i < kTail; ++i) {
        if (playerShape->ContainsPoint(&playerX, &playerY, &tailX[i], &tailY[i])) {
            return true;
        }
    }
    return false;
}

void HomingBulletPower::Erase() {
    for (int i = 0; i < kTail; ++i) {
        MakeBulletErase(owner, tailX[i], tailY[i], vx, vy, heading, EraseSparks::Always);
    }
    state = TaskState::Dead;
}

void HomingBulletPower::HashPlay(PlayHash& hash) const {
    BulletBase::HashPlay(hash);
    // The tail points decide hits, so they belong in the hash along with the steering values.
    for (int i = 0; i < kTail; ++i) {
        hash.F32(tailX[i]);
        hash.F32(tailY[i]);
    }
    HashSteering(hash, heading, speed, homingStart, homingFrames);
}

// It stands still: the damping of its zero velocity changes nothing.
void HomingBulletEffect::Update() { DriftAndFade(*this, 1.0f, kAfterimageLastFrame + 1); }

void HomingBulletEffect::Draw() {
    GameState& gs = GameState::Instance();
    if ((gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0) {
        return;
    }
    // Frames 0 and 1 use colour 1, frames 2 to 4 colour 2 and later ones colour 3.
    const std::uint32_t colour = frame < 2 ? 1 : frame <= 4 ? 2 : 3;
    BlitFillColour = 0x11111111u * colour;
    StretchBlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x) - kCell / 2, ScreenY(y) - kCell / 2, kCell, kCell,
                          kCellX, kCellY, kCell, kCell);
}
