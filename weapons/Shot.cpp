#include "weapons/Shot.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"
#include "play/ShotEraseEffect.h"
#include "play/SpriteCells.h"
#include "play/SpriteDraws.h"

namespace {
constexpr int kCell = 16;
constexpr std::int32_t kHeadings = 32;
constexpr int kPlainRow = 256;
constexpr int kPowerRow = 272;
}  // namespace

void Shot::Update() {
    x += vx;
    y += vy;
    if (x < -16.0f || x > 208.0f || y < 0.0f || y > 144.0f) {
        state = TaskState::Dead;
    }
    frame += 1;
}

void Shot::Draw() {
    GameState& gs = GameState::Instance();
    const float heading = Atan2Deg(vy, vx);
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    SpriteCellFromAngle(cellX, cellY, heading, kHeadings, 1, 0, power != 0 ? kPowerRow : kPlainRow, kCell, kCell);
    DIB4::Blit(&gs.commonSheet, &gs.screen, SpriteLeft(x, kCell), SpriteTop(y, kCell), kCell, kCell, cellX, cellY);
    // Its first drawn frame comes before its first update: the muzzle flash.
    if (frame < 1) {
        DrawDirectionSprite(x, y, heading);
    }
}

bool Shot::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    static const Rect kBox{-4.0f, -4.0f, 4.0f, 4.0f};
    return enemyShape->OverlapsRect(&enemyX, &enemyY, &x, &y, &kBox);
}

void Shot::OnHit() {
    const float heading = Atan2Deg(vy, vx);
    if (owner != nullptr) {
        owner->CreateFront<ShotEraseEffect>(TaskLayer::Effect, x, y, heading + 180.0f, 1.0f);
        owner->CreateFront<ShotEraseParticle>(TaskLayer::Effect, x, y, heading);
    }
    state = TaskState::Dead;
}

void Shot::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.U8(power);
}
