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
    if (Controllable() && input.counters[InputCounter::Button2] == 1) {
        if (!anchors.Empty()) {
            AddEnergy(-kCancelCost);
            anchors.Clear();
            ReturnToDefaultWeapon();
            EraseAllEnemyBullets(owner);
            PlaySE(SoundEffectId::AnchorCancel);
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
    if (!anchors.Empty()) {
        rope.Relax(anchors.entries[0].x, anchors.entries[0].y, x, y);
        DrainAnchor();
    }
    UpdateState();
    frame = WrapAdd(frame, 1);
}

void Player1::Draw() {
    if (state == PlayerState::Dead) {
        return;
    }
    DrawRope();
    DrawShip(tilt);
    DrawShieldedFlash(tilt);
    DrawShield(shieldAnim);
}

void Player1::AttachAnchor(EnemyBase* enemy) {
    anchors.Clear();
    const std::int32_t weaponId = enemy->GetWeaponId();
    anchors.Add(enemy->serialId, enemy->x, enemy->y, weaponId);
    holder.Select(weaponId);
    rope.SetLine(enemy->x, enemy->y, x, y);
    PlaySE(SoundEffectId::AnchorHit);
}

// shieldAnim only shows the shield.
void Player1::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.I8(tilt);
}
