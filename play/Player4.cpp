/*
 * Runs a ship that anchors through a separate drone object, which it looks up in the task list
 * instead of keeping a pointer. Update creates the drone when it is absent, feeds it the ship's
 * trail and passes it to the button handler, which launches it or calls it back. AttachAnchor
 * takes a single enemy, and HoldFirstAnchor then drains energy for it. The drone can be absent, so
 * its uses are guarded by a null test.
 */
#include "play/Player4.h"

#include "engine/core/GameState.h"
#include "engine/sound/SoundEffect.h"
#include "play/DeviceAnchor.h"
#include "play/EnemyBase.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/WrappingInt.h"

Player4::Player4() : PlayerBase(0) {}

void Player4::Update() {
    const InputEx& input = GameState::Instance().playInput;
    Move(kSpeed, kSpeedButton1, kBurnerColour, kBurnerParticleColour);
    StepTilt(tilt);
    // The drone is always there while the ship can act.
    DeviceAnchor* drone = FindDeviceAnchor(owner);
    // This also brings the drone back after OnMiss has removed it, once the ship can be controlled
    // again.
    if (drone == nullptr && Controllable() && owner != nullptr) {
        drone = owner->CreateFront<DeviceAnchor>(DeviceAnchor::kLayer, x, y, 0.0f);
    }
    // A ship standing still records no trail point.
    if ((vx != 0.0f || vy != 0.0f) && drone != nullptr) {
        DeviceAnchor::PushTrail(drone, this, anchors.entries[0].serialId);
    }
    TickWeapon();
    if (Controllable()) {
        FireIfHeld(input);
        if (Pressed(InputCounter::Button2)) {
            CancelOrLaunch(drone);
        }
    }
    CheckCollisions();
    HoldFirstAnchor();
    UpdateState();
    frame = WrapAdd(frame, 1);
}

void Player4::CancelOrLaunch(DeviceAnchor* drone) {
    if (!anchors.Empty()) {
        // The drone is sent back to following before the anchor is let go. Having less than 32
        // energy does not prevent this, since AddEnergy stops at 0.
        if (drone != nullptr) {
            drone->mode = DeviceAnchor::Following;
        }
        LetGo(kCancelCost);
        return;
    }
    // The launch starts the drone's age anew, and with it its turn limit
    // and its steering window.
    if (drone != nullptr) {
        // The target of an earlier launch is cleared, so the hunt does not begin with an old id.
        drone->targetId = -1;
        drone->mode = DeviceAnchor::Hunting;
        drone->frame = 0;
    }
    GameState::Instance().play.current.anchorUsed = 1;
    PlaySE(SoundEffectId::Anchor);
}

void Player4::Draw() {
    if (state == PlayerState::Dead) {
        return;
    }
    DrawPlainShip(tilt, shieldAnim);
}

void Player4::AttachAnchor(EnemyBase* enemy) {
    AttachOne(enemy);
    if (DeviceAnchor* drone = FindDeviceAnchor(owner)) {
        // Update records trail points only while the ship moves; this one goes in even when it
        // stands still, carrying the new enemy's id.
        DeviceAnchor::PushTrail(drone, this, enemy->serialId);
    }
}

void Player4::OnMiss() {
    if (owner != nullptr) {
        // First and last layer are the same, so the kill is limited to the drone's own layer.
        owner->KillRange(DeviceAnchor::kLayer, DeviceAnchor::kLayer);
    }
}

void Player4::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.I8(tilt);
}
