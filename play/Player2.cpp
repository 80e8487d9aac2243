/*
 * Runs a ship that anchors with bombs dropped on a cooldown while the button is held. Enemies join
 * a list through AttachAnchor; the rope goes to the last entry, and button 1 brings the first
 * entry's weapon into use. The cooldown is play state and is hashed, while shieldAnim is only for
 * drawing.
 */
#include "play/Player2.h"

#include "engine/core/GameState.h"
#include "engine/sound/SoundEffect.h"
#include "play/Bomb.h"
#include "play/BombParticle.h"
#include "play/PlayHash.h"
#include "play/WrappingInt.h"

namespace {
constexpr float kGaugeRadius = 16.0f;
constexpr float kGaugeStart = 270.0f;
constexpr std::uint8_t kGaugeColour = 4;
}  // namespace

Player2::Player2() : PlayerBase(0) {}

void Player2::Update() {
    const InputEx& input = GameState::Instance().playInput;
    Move(kSpeed, kSpeedButton1, kBurnerColour, kBurnerParticleColour);
    StepTilt(tilt);
    CheckFire(input);
    if (Controllable()) {
        if (Pressed(InputCounter::Button1)) {
            RotateAnchors();
        }
        // The cooldown stands still while the ship cannot be controlled. Set to 80 by a drop, it
        // is first lowered in the next frame, so it reaches 0 and allows a bomb exactly 80 frames
        // later.
        if (bombCooldown != 0) {
            --bombCooldown;
        }
        // Held, not pressed: a bomb on the first frame the cooldown allows.
        if ((input.current & InputBits::Button2) != 0 && bombCooldown == 0) {
            DropBomb();
        }
    }
    CheckCollisions();
    RelaxRopeToLast();
    UpdateState();
    frame = WrapAdd(frame, 1);
}

void Player2::DropBomb() {
    GameState& gs = GameState::Instance();
    PlayState& play = gs.play;
    bombCooldown = kBombInterval;
    // Tested before the cost is taken: only a drop begun with no energy raises the rank gauge.
    if (CurrentEnergy() <= 0) {
        play.rankGauge = static_cast<std::int16_t>(play.rankGauge + 1);
    }
    AddEnergy(-kBombCost);
    if (owner != nullptr) {
        // Tested after the cost: with 16 energy the bomb is created with powered 0, with 17 it
        // gets 1.
        const auto powered = static_cast<std::uint8_t>(CurrentEnergy() > 0 ? 1 : 0);
        owner->CreateFront<Bomb>(Bomb::kLayer, x, y, 1u, powered, std::uint8_t{1});
        owner->CreateFront<BombParticle>(BombParticle::kLayer, x, y);
    }
    play.current.anchorUsed = 1;
    PlaySE(SoundEffectId::Anchor);
}

void Player2::Draw() {
    if (state == PlayerState::Dead) {
        return;
    }
    DrawPlainShip(tilt, shieldAnim);
    // The gauge starts straight up and shrinks as the cooldown runs out.
    if (bombCooldown != 0) {
        // A cooldown of 80 gives the full 360 degrees, 40 gives 180.
        DrawGaugeArc(kGaugeRadius, kGaugeStart, bombCooldown * 360 / kBombInterval, kGaugeColour);
    }
}

void Player2::AttachAnchor(EnemyBase* enemy) { AttachToList(enemy); }

void Player2::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.U8(bombCooldown);
    hash.I8(tilt);
}
