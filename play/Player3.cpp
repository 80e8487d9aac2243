/*
 * Runs a ship whose anchor is a ring around it, open exactly while ringRadius is not 0. While it
 * is open, Update creates a RingAnchor of the current radius each frame, then widens the radius
 * for the next one and drains energy. Caught enemies come back through AttachAnchor into a list
 * that button 1 turns. Closing the ring or being hit sets the radius back to 0, after BreakRing
 * has used it to place the pieces.
 */
#include "play/Player3.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "engine/sound/SoundEffect.h"
#include "play/PlayHash.h"
#include "play/RingAnchor.h"
#include "play/ScreenPosition.h"
#include "play/WrappingInt.h"

namespace {
constexpr int kPieces = 16;
constexpr float kPieceStep = 22.5f;
constexpr float kPieceInset = 8.0f;  // the pieces sit inside the ring's edge
constexpr int kLinkCell = 8;
constexpr int kLinkX = 128;
constexpr int kLinkY = 40;
constexpr std::uint32_t kBrightLinks = 0x88888888u;
constexpr std::uint32_t kDullLinks = 0x55555555u;
constexpr float kGaugeRadius = 20.0f;
constexpr float kGaugeStart = 90.0f;
constexpr std::uint8_t kGaugeColour = 13;
constexpr std::int32_t kMaxEnergy = 512;
}  // namespace

Player3::Player3() : PlayerBase(0) {}

void Player3::Update() {
    GameState& gs = GameState::Instance();
    const InputEx& input = gs.playInput;
    Move(kSpeed, kSpeedButton1, kBurnerColour, kBurnerParticleColour);
    StepTilt(tilt);
    // Ticking and firing are separate calls here so that the list can turn between them: a press
    // of button 1 selects the next weapon and the same frame may already fire it.
    TickWeapon();
    if (Controllable()) {
        if (Pressed(InputCounter::Button1)) {
            RotateAnchors();
        }
        FireIfHeld(input);
        if (Pressed(InputCounter::Button2)) {
            OpenOrCloseRing();
        }
    }
    CheckCollisions();
    // The open ring drains in every state, StageOver too, anchored or not.
    if (RingOpen()) {
        if (owner != nullptr) {
            if (auto* ring = owner->CreateFront<RingAnchor>(RingAnchor::kLayer, x, y, 0.0f, 0.0f)) {
                ring->radius = ringRadius;
            }
        }
        // Each frame covers an eighth of the distance left, so the ring slows down and does not
        // pass 48: 6, then 11.25, then about 15.8.
        ringRadius += (kRingReach - ringRadius) * kRingGrowth;
        RelaxRopeToLast();
        DrainAnchor();
    }
    UpdateState();
    frame = WrapAdd(frame, 1);
}

void Player3::OpenOrCloseRing() {
    if (!RingOpen()) {
        // The first eighth of the way from 0, which is 6. The radius must not stay 0, since that
        // means closed; Update then creates the first RingAnchor in this same frame.
        ringRadius = (kRingReach - 0.0f) * kRingGrowth;
        GameState::Instance().play.current.anchorUsed = 1;
        PlaySE(SoundEffectId::Anchor);
        return;
    }
    anchors.Clear();
    // Must come before the radius is set to 0, because the pieces are placed by it.
    BreakRing();
    AddEnergy(-kCloseCost);
    ReturnToDefaultWeapon();
    ringRadius = 0.0f;
    PlaySE(SoundEffectId::AnchorCancel);
}

void Player3::BreakRing() {
    if (owner == nullptr) {
        return;
    }
    for (int k = 0; k < kPieces; ++k) {
        // Sixteen steps of 22.5 degrees make the full circle. At radius 48 the pieces start 40
        // pixels from the ship.
        const float a = kPieceStep * static_cast<float>(k);
        owner->CreateFront<AnchorEraseEffect>(AnchorEraseEffect::kLayer, x + CosDeg(a) * (ringRadius - kPieceInset),
                                              y + SinDeg(a) * (ringRadius - kPieceInset), 0.0f, 0.0f);
    }
}

void Player3::OnMiss() {
    BreakRing();
    ringRadius = 0.0f;
}

void Player3::AttachAnchor(EnemyBase* enemy) {
    // A catch reported with the ring closed is dropped, so no enemy gets into the list that
    // closing has cleared.
    if (ringRadius <= 0.0f) {
        return;
    }
    AttachToList(enemy);
}

void Player3::Draw() {
    if (state == PlayerState::Dead) {
        return;
    }
    DrawRope();
    if (RingOpen()) {
        DrawRing();
    }
    DrawShip(tilt);
    DrawShieldedFlash(tilt);
    const std::int32_t energy = CurrentEnergy();
    if (RingOpen() && energy != 0) {
        // From straight below, clockwise, as long as the energy is.
        DrawGaugeArc(kGaugeRadius, kGaugeStart, energy * 360 / kMaxEnergy, kGaugeColour);
    }
    DrawShield(shieldAnim);
}

// Sixteen links turning by a degree a frame, just inside the ring's edge.
void Player3::DrawRing() const {
    GameState& gs = GameState::Instance();
    // BlitSilhouette takes its colour from this global, so it has to be set before the loop.
    BlitFillColour = CurrentEnergy() > 0 ? kBrightLinks : kDullLinks;
    const float reach = ringRadius - kPieceInset;
    for (int k = 0; k < kPieces; ++k) {
        const float a = kPieceStep * static_cast<float>(k) + static_cast<float>(frame);
        // Half a step is added so that the division picks the nearest of the sixteen cells. For k
        // = 2 at frame 10 the angle is 55, centred 66.25, cell 2; at frame 12 it is 57, centred
        // 68.25, cell 3. The angle is normalized first because frame keeps counting past a full
        // turn.
        const float centred = a + kPieceStep / 2.0f;
        const auto n = static_cast<int>(NormalizeDegrees(centred) / kPieceStep);
        BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x + CosDeg(a) * reach) - kLinkCell / 2,
                       ScreenY(y + SinDeg(a) * reach) - kLinkCell / 2, kLinkCell, kLinkCell, kLinkX + kLinkCell * n,
                       kLinkY);
    }
}

void Player3::HashPlay(PlayHash& hash) const {
    PlayerBase::HashPlay(hash);
    hash.F32(ringRadius);
    hash.I8(tilt);
}
