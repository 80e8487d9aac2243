/*
 * Keeps a stationary, invisible blast that hits on alternate frames, together with the rings and
 * sparks that make it visible. Update clears the hit count and spawns effects by frame number;
 * HitTest then records where enemies were touched, and OnHit picks one of those records for a
 * spark. That order matters, because the records belong to one frame only. The ring and the
 * particle are independent tasks that end by their own frame counts.
 */
#include "weapons/Plasma.h"

#include "engine/core/Config.h"
#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/image/DIB4Draw.h"
#include "play/LineEffects.h"
#include "play/Particles.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"
#include "play/ShotEraseEffect.h"

namespace {

constexpr std::int32_t kLastFrame = 32;
constexpr float kNoRecord = -1024.0f;
constexpr Rect kReach{-16.0f, -16.0f, 16.0f, 16.0f};
constexpr float kCreditSpread = 16.0f;
constexpr float kCreditHalf = 8.0f;
constexpr std::uint8_t kColour = 7;
constexpr std::uint32_t kFill = 0x77777777u;
// The sparks of a hit hold back while the effect layer alone holds this
// many tasks.
constexpr std::uint32_t kSparkLayerLimit = 640;

constexpr std::int32_t kRingFrames = 8;
constexpr float kRingRadius = 16.0f;
constexpr float kRingShrink = 2.0f;
constexpr float kPiF = 3.1415927f;
constexpr int kDot = 8;
constexpr int kDotX = 240;
constexpr int kDotY = 184;

}  // namespace

// HashPlay reads all six records whatever hitCount says, so they need a fixed value before any
// hit.
Plasma::Plasma(float x, float y) : ShotBase(x, y, 0.0f, 0.0f) {
    for (int i = 0; i < kHitRecords; ++i) {
        hitX[i] = kNoRecord;
        hitY[i] = kNoRecord;
    }
}

// A plasma made by a hit in the enemies' pass is updated in that same pass,
// so the enemies meet it at frames 1 to 32 after the frame it was made in.
void Plasma::Update() {
    frame += 1;
    if (frame > kLastFrame) {
        state = TaskState::Dead;
    }
    // Only the count is reset; old positions stay in the arrays and are still hashed. It comes
    // before the owner check so that the count is cleared in every update.
    hitCount = 0;
    if (owner == nullptr) {
        return;
    }
    // Rings start at frames 8, 16, 24 and 32; the sparks and streaks below come twice as often,
    // from frame 4.
    if ((frame & 7) == 0) {
        owner->CreateFront<PlasmaRingEffect>(TaskLayer::Effect, x, y);
    }
    if ((frame & 3) == 0) {
        owner->CreateFront<PlasmaParticle>(TaskLayer::Effect, x, y);
        owner->CreateFront<LineEffect>(TaskLayer::Effect, x, y, kFill);
    }
}

bool Plasma::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    if ((frame & 1) != 0 || !enemyShape->OverlapsRect(&enemyX, &enemyY, &x, &y, &kReach)) {
        return false;
    }
    // A seventh enemy in the same frame is still hit; it just gets no record and so cannot be the
    // source of a spark.
    if (hitCount < kHitRecords) {
        hitX[hitCount] = enemyX;
        hitY[hitCount] = enemyY;
        ++hitCount;
    }
    return true;
}

void Plasma::OnHit() {
    // The zero test also guards the remainder by hitCount below.
    if (hitCount == 0 || frame % 4 != 0 || owner == nullptr ||
        owner->CountInLayer(TaskLayer::Effect) >= kSparkLayerLimit) {
        return;
    }
    const auto i = static_cast<int>(RandomU32() % static_cast<std::uint32_t>(hitCount));
    owner->CreateFront<ShotEraseParticle>(TaskLayer::Effect, hitX[i], hitY[i], Atan2Deg(hitY[i] - y, hitX[i] - x));
}

// Seeded by position and frame, so that a replay credits the same point.
float Plasma::GetX() {
    // The seed uses the sum of the coordinates here and their product in GetY, so the two offsets
    // are drawn separately. A random value of 0.25 gives x - 4.
    return x + kCreditSpread * RandomFloatFromSeed(y + x + static_cast<float>(frame)) - kCreditHalf;
}

float Plasma::GetY() {
    return y + kCreditSpread * RandomFloatFromSeed(x * y + static_cast<float>(frame)) - kCreditHalf;
}

void Plasma::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.I32(hitCount);
    for (int i = 0; i < kHitRecords; ++i) {
        hash.F32(hitX[i]);
        hash.F32(hitY[i]);
    }
}

void PlasmaRingEffect::Update() {
    frame += 1;
    if (frame >= kRingFrames) {
        state = TaskState::Dead;
    }
}

void PlasmaRingEffect::Draw() {
    GameState& gs = GameState::Instance();
    if ((gs.config.battleReport[BattleReportCounters::PlayTime] & 1) == 0) {
        return;
    }
    const float r = kRingRadius - kRingShrink * static_cast<float>(frame);
    // Pi times the radius puts the dots about 2 pixels apart at every size: 50 dots at radius 16,
    // 6 at radius 2.
    const auto n = static_cast<std::int32_t>(kPiF * r);
    // At frame 8 the radius is 0 and no dot is left to place.
    if (n < 1) {
        return;
    }
    BlitFillColour = kFill;
    for (std::int32_t k = 0; k < n; ++k) {
        const float a = 360.0f * static_cast<float>(k) / static_cast<float>(n);
        BlitSilhouette(&gs.commonSheet, &gs.screen, SpriteLeft(CosDeg(a) * r + x, kDot), SpriteTop(SinDeg(a) * r + y, kDot),
                       kDot, kDot, kDotX, kDotY);
    }
}

// The direction first, then the speed, then the frame, as the generator
// gives them.
PlasmaParticle::PlasmaParticle(float x, float y) : GameObject(x, y, 0.0f, 0.0f) {
    const float angle = 360.0f * RandomFloat();
    const float speed = 1.0f + RandomFloat();
    const Velocity v = VelocityFromAngle(angle, speed);
    vx = v.vx;
    vy = v.vy;
    // Starting the count anywhere from 0 to 16 makes sparks born together fade at different times.
    frame = static_cast<std::int32_t>(RandomU32() % 17);
}

void PlasmaParticle::Update() { ItemEffectUpdate(*this); }

void PlasmaParticle::Draw() { DIB4::SetPixel(&GameState::Instance().screen, ScreenX(x), ScreenY(y), kColour); }
