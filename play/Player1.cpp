/*
 * Runs a ship with one thrown anchor, mostly by calling the steps of PlayerBase in a fixed order.
 * The button either throws an AnchorShot or lets the held enemy go, depending on whether the
 * anchor list is empty. A shot that hits reports back through AttachAnchor, and from then on
 * HoldFirstAnchor pulls the rope and drains energy each frame.
 */
#include "play/Player1.h"

#include "engine/core/GameState.h"
#include "engine/sound/SoundEffect.h"
#include "play/AnchorShot.h"
#include "play/EnemyBase.h"
#include "play/PlayHash.h"
#include "play/WrappingInt.h"

namespace {
constexpr std::uint32_t kBurnerColour = 0xBBBBBBBBu;
constexpr std::uint8_t kBurnerParticleColour = 11;
}  // namespace

Player1::Player1() : PlayerBase(0) {}

void Player1::Update() {
    GameState& gs = GameState::Instance();
    const InputEx& input = gs.playInput;
    Move(kSpeed, kSpeedButton1, kBurnerColour, kBurnerParticleColour);
    StepTilt(tilt);
    CheckFire(input);
    if (Controllable() && Pressed(InputCounter::Button2)) {
        if (!anchors.Empty()) {
            // The list is empty after this, so HoldFirstAnchor below drains nothing more this
            // frame unless a new enemy is attached in between.
            LetGo(kCancelCost);
        } else {
            // A throw replaces the anchor still flying.
            if (owner != nullptr) {
                owner->KillRange(AnchorShot::kLayer, AnchorShot::kLayer);
                owner->CreateFront<AnchorShot>(AnchorShot::kLayer, x, y);
            }
            gs.play.current.anchorUsed = 1;
            PlaySE(SoundEffectId::Anchor);
        }
    }
    CheckCollisions();
    HoldFirstAnchor();
    UpdateState();
    frame = WrapAdd(frame, 1);
}

void Player1::Draw() {
    if (state == PlayerState::Dead) {
        return;
    }
    DrawPlainShip(tilt, shieldAnim);
}

void Player1::AttachAnchor(EnemyBase* enemy) { AttachOne(enemy); }

// shieldAnim only shows the shield.
void Player1::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.I8(tilt);
}
