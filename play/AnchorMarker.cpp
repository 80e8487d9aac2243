/*
 * Draws short-lived marks and sparks round a given point. Each task counts its own updates and
 * sets its dead state when the count runs out. The marks are placed afresh in every Draw from the
 * counter and the play time, while the sparks keep their state in particles that Update steps and
 * Draw shows.
 */
#include "play/AnchorMarker.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"

namespace {
constexpr int kMarks = 8;
constexpr float kMarkStep = 45.0f;
constexpr std::uint32_t kSpinPerFrame = 4;
constexpr std::uint8_t kMarkColour = 7;
constexpr std::uint32_t kMarkFill = 0x77777777u;
constexpr int kLinkCell = 8;
constexpr float kDotRadius = 8.0f;
constexpr int kDot = 2;
constexpr float kSparkSpeed = 16.0f;
constexpr float kSparkDamping = 0.9f;
}  // namespace

void AnchorMarker::Update() {
    ++counter;
    // Counts 1 to 6 stay alive; the seventh update ends the marker.
    if (counter > kShownFrames) {
        state = TaskState::Dead;
    }
}

void AnchorMarker::Draw() {
    GameState& gs = GameState::Instance();
    // Taken from the play time, not the marker's own counter, so a new marker carries on the turn
    // of the one before. A play time of 100 gives 400 % 360 = 40 degrees, with marks at 40, 85,
    // 130 and so on up to 355.
    const std::uint32_t spin = kSpinPerFrame * gs.config.battleReport[BattleReportCounters::PlayTime] % 360u;
    for (int j = 0; j < kMarks; ++j) {
        const float angle = static_cast<float>(spin) + kMarkStep * static_cast<float>(j);
        if (isLast != 0) {
            // From 21 down to 16 over the marker's six frames.
            const auto r = static_cast<float>(16 + (kShownFrames - counter));
            std::int32_t cellX = 0;
            std::int32_t cellY = 0;
            SpriteCellFromAngle180(cellX, cellY, angle, 16, 1, 128, 40, kLinkCell, kLinkCell);
            BlitFillColour = kMarkFill;
            BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x + CosDeg(angle) * r) - kLinkCell / 2,
                           ScreenY(y + SinDeg(angle) * r) - kLinkCell / 2, kLinkCell, kLinkCell, cellX, cellY);
        } else {
            DIB4::FillRect(&gs.screen, ScreenX(x + CosDeg(angle) * kDotRadius) - kDot / 2,
                           ScreenY(y + SinDeg(angle) * kDotRadius) - kDot / 2, kDot, kDot, kMarkColour);
        }
    }
}

AnchorHitParticle::AnchorHitParticle(float x, float y) {
    for (TrailParticle& p : particles) {
        // Separate statements fix the order of the two draws, which would be unspecified inside
        // the call: speed first, then heading.
        const float u1 = RandomFloat();
        const float u2 = RandomFloat();
        InitTrailParticle(p, x, y, 360.0f * u2, kSparkSpeed * u1);
    }
}

void AnchorHitParticle::Update() {
    for (TrailParticle& p : particles) {
        StepTrailParticle(p, kSparkDamping);
    }
    if (++counter >= kLife) {
        state = TaskState::Dead;
    }
}

void AnchorHitParticle::Draw() {
    for (const TrailParticle& p : particles) {
        DrawParticleTrail(p);
    }
}
