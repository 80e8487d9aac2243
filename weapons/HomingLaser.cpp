/*
 * Flies, draws and ends a seeking laser, and runs the brief flash at a muzzle. Each update hands
 * the seeking state by reference to SeekingLaserUpdate, which steers, shifts the trail and moves
 * the laser; drawing then reads that trail and not the laser's own position. A hit leaves marks
 * and ends the laser.
 */
#include "weapons/HomingLaser.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"
#include "weapons/Shot.h"

namespace {

constexpr float kSpeed = 2.0f;
// The turn limit in degrees is f / 4 + 24: 27.25 at frame 13, 40 at frame 64. The closing 0 keeps
// the lock at any range, as no distance is below it.
constexpr SeekRule kSeek{64, 0.25f, 24.0f, 0.95f, 0.0f};
constexpr float kMarkSpeed = 2.0f;

// The trail's segments: the needle cells of a half turn at (384, 8),
// centred 5 degrees below each heading, tinted in colour 9.
constexpr int kSegment = 8;
constexpr int kSegmentFirstColumn = 48;
constexpr int kSegmentRow = 8;
constexpr float kSegmentTilt = -5.0f;
constexpr std::uint32_t kTint = 0x99999999u;

constexpr std::int32_t kFlashFrames = 8;
constexpr float kFlashDamping = 0.95f;
constexpr int kFlashCell = 16;
constexpr int kFlashFirstCell = 16;
constexpr std::uint32_t kFlashFill = 0xAAAAAAAAu;

}  // namespace

HomingLaser::HomingLaser(float x, float y, float angle) : ShotBase(x, y, angle, kSpeed), targetAngle(angle) {
    // Draw walks all eight points from the start, so each needs a value before the first update.
    StartTrail(Seeking(), x, y, angle);
}

void HomingLaser::Update() { SeekingLaserUpdate(*this, Seeking(), kSeek); }

// Oldest first, so that the newest lies on top; the head itself is not
// drawn beyond the newest point.
void HomingLaser::Draw() {
    GameState& gs = GameState::Instance();
    BlitFillColour = kTint;
    for (int k = kTrailPoints - 1; k >= 0; --k) {
        const int column = kSegmentFirstColumn + HalfTurnCell(tailAngle[k], kSegmentTilt);
        DIB4::BlitTinted(&gs.commonSheet, &gs.screen, ScreenX(tailX[k] - kSegment / 2), ScreenY(tailY[k] - kSegment / 2),
                         kSegment, kSegment, kSegment * column, kSegmentRow);
    }
}

bool HomingLaser::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return Shot::HitTest(*this, enemyX, enemyY, enemyShape);
}

void HomingLaser::OnHit() {
    // Taken from the velocity, since the limited turn can leave the flight behind targetAngle.
    const float heading = Atan2Deg(vy, vx);
    Shot::HitMarks(owner, x, y, heading, kMarkSpeed, heading);
    state = TaskState::Dead;
}

void HomingLaser::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    HashSeeking(hash, targetId, targetAngle, tailX, tailY, tailAngle);
}

void HomingLaserEffect::Update() {
    x += vx;
    y += vy;
    vx *= kFlashDamping;
    vy *= kFlashDamping;
    frame += 1;
    if (frame >= kFlashFrames) {
        state = TaskState::Dead;
    }
}

void HomingLaserEffect::Draw() {
    GameState& gs = GameState::Instance();
    BlitFillColour = kFlashFill;
    // Frame 0 reads the cell at x 256, frame 7 the one at x 368.
    BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x - kFlashCell / 2), ScreenY(y - kFlashCell / 2), kFlashCell,
                   kFlashCell, (frame + kFlashFirstCell) * kFlashCell, 0);
}
