#include "weapons/HomingLaser2.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"
#include "weapons/Plasma.h"
#include "weapons/Shot.h"

namespace {

constexpr float kSpeed = 2.0f;
// The turn limit 26 + f / 8, reckoned in f32 as the other lasers' are.
constexpr SeekRule kSeek{79, 1.0f / 8.0f, 26.0f, 1.25f, 8.0f};
constexpr float kMarkSpeed = 2.0f;

// The segments: the lightning streak's three looks for each 16th of a half
// turn, centred 5 degrees below each heading, as flat shapes in colour 7.
constexpr int kSegment = 8;
constexpr float kSegmentTilt = -5.0f;
constexpr std::uint32_t kSegmentFill = 0x77777777u;
struct Look {
    int x, y;
};
constexpr Look kLooks[] = {{0, 32}, {0, 40}, {128, 32}};

}  // namespace

HomingLaser2::HomingLaser2(float x, float y, float angle) : ShotBase(x, y, angle, kSpeed), targetAngle(angle) {
    StartTrail(Seeking(), x, y, angle);
}

void HomingLaser2::Update() { SeekingLaserUpdate(*this, Seeking(), kSeek); }

// Oldest first; each segment takes one of the three looks afresh.
void HomingLaser2::Draw() {
    GameState& gs = GameState::Instance();
    BlitFillColour = kSegmentFill;
    for (int k = kTrailPoints - 1; k >= 0; --k) {
        const int column = kSegment * HalfTurnCell(trailAngle[k], kSegmentTilt);
        const Look& look = kLooks[RandomU32() % 3];
        BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(trailX[k]) - kSegment / 2, ScreenY(trailY[k]) - kSegment / 2,
                       kSegment, kSegment, look.x + column, look.y);
    }
}

bool HomingLaser2::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return Shot::HitTest(*this, enemyX, enemyY, enemyShape);
}

// The plasma stays where the laser hit, on the laser's own layer.
void HomingLaser2::OnHit() {
    const float heading = Atan2Deg(vy, vx);
    Shot::HitMarks(owner, x, y, heading, kMarkSpeed, heading);
    if (owner != nullptr) {
        owner->CreateFront<Plasma>(layer, x, y);
    }
    state = TaskState::Dead;
}

void HomingLaser2::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    HashSeeking(hash, targetId, targetAngle, trailX, trailY, trailAngle);
}
