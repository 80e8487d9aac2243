/*
 * Flies the anchor and its trail of sparks. Update moves the shot and makes new sparks through the
 * owner, which then live on as objects of their own. HitTest only answers whether the shot touches
 * a shape; the burst and the end of the shot come from OnHit. Without an owner the shot still
 * moves and ends, but makes no effects.
 */
#include "play/AnchorShot.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "play/AnchorMarker.h"
#include "play/LineEffects.h"
#include "play/ScreenPosition.h"
#include "play/SpriteDraws.h"

namespace {
constexpr float kUp = 270.0f;
constexpr float kSpeed = 8.0f;
constexpr int kSparks = 4;
constexpr int kCell = 16;
constexpr int kCellX = 224;
constexpr int kCellY = 176;
constexpr std::uint32_t kFarShadow = 0x99999999u;
constexpr std::uint32_t kNearShadow = 0xAAAAAAAAu;
constexpr std::int32_t kSparkLife = 32;
}  // namespace

// ---- AnchorShot -------------------------------------------------------------

AnchorShot::AnchorShot(float x, float y) : ShotBase(x, y, kUp, kSpeed) {}

void AnchorShot::Update() {
    x += vx;
    y += vy;
    // Past the top it goes without a burst.
    if (x < 0.0f || x > 192.0f || y < 0.0f || y > 160.0f) {
        state = TaskState::Dead;
    }
    ++frame;
    // Reached in the frame that ends the shot as well, so sparks are made there too.
    if (owner != nullptr) {
        for (int i = 0; i < kSparks; ++i) {
            owner->CreateFront<AnchorEffect>(TaskLayer::Effect, x, y);
        }
    }
}

void AnchorShot::Draw() {
    GameState& gs = GameState::Instance();
    const PlayState& play = gs.play;
    // The cell's top left corner on the screen. With x 100, scroll 20 and no shake, sx is 100 - 8
    // - 20 = 72.
    const float sx = x - 8.0f - (play.scroll + play.shakeX);
    const float sy = y - 8.0f - play.shakeY;
    // Two fading copies behind it, then the anchor itself.
    BlitFillColour = kFarShadow;
    // With vy at -8 the copies stand 16 and 8 pixels below the anchor. The farthest is drawn first
    // so that the nearer ones cover it.
    BlitSilhouette(&gs.commonSheet, &gs.screen, static_cast<int>(sx - 2.0f * vx), static_cast<int>(sy - 2.0f * vy),
                   kCell, kCell, kCellX, kCellY);
    BlitFillColour = kNearShadow;
    BlitSilhouette(&gs.commonSheet, &gs.screen, static_cast<int>(sx - vx), static_cast<int>(sy - vy), kCell, kCell,
                   kCellX, kCellY);
    DIB4::Blit(&gs.commonSheet, &gs.screen, static_cast<int>(sx), static_cast<int>(sy), kCell, kCell, kCellX, kCellY);
    if (frame < 1) {
        DrawDirectionSprite(x, y, Atan2Deg(vy, vx));
    }
}

bool AnchorShot::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    // Relative to the shot's centre and the same 16 x 16 area as the drawn cell. The shape must
    // not be null.
    static const Rect kBox{-8.0f, -8.0f, 8.0f, 8.0f};
    return enemyShape->OverlapsRect(&enemyX, &enemyY, &x, &y, &kBox);
}

void AnchorShot::OnHit() {
    if (owner != nullptr) {
        owner->CreateFront<AnchorHitParticle>(TaskLayer::Effect, x, y);
        owner->CreateFront<RingEffect>(TaskLayer::Effect, x, y, 16.0f, 8, std::uint8_t{0});
    }
    state = TaskState::Dead;
}

// ---- AnchorEffect -----------------------------------------------------------

AnchorEffect::AnchorEffect(float x, float y) {
    const float u1 = RandomFloat();
    const float u2 = RandomFloat();
    const float u3 = RandomFloat();
    this->x = x + 4.0f * u2 - 2.0f;
    this->y = y + 4.0f * u1 - 2.0f;
    vx = 0.0f;
    vy = -(3.0f * u3 + 1.0f);
    // A start from 0 to 16 gives a life of 32 down to 16 updates and puts the sparks' blinking out
    // of step.
    frame = static_cast<std::int32_t>(RandomU32() % 17);
}

void AnchorEffect::Update() {
    x += vx;
    y += vy;
    ++frame;
    vx *= 0.96f;
    // Damped after the move: a start of -2.5 rises 2.5 pixels, then 2.25, and stays under 25 in
    // all.
    vy *= 0.9f;
    if (frame >= kSparkLife) {
        state = TaskState::Dead;
    }
}

void AnchorEffect::Draw() {
    // Odd frames use colour 3, even ones 9.
    DIB4::SetPixel(&GameState::Instance().screen, ScreenX(x), ScreenY(y), (frame & 1) != 0 ? 3 : 9);
}
