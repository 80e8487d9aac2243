#include "weapons/LongLaser.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/TaskManager.h"
#include "engine/image/DIB4Draw.h"
#include "play/EnemyBase.h"
#include "play/PlayHash.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"
#include "play/TaskCast.h"
#include "weapons/Shot.h"

namespace {

constexpr float kGrowth = 24.0f;
constexpr float kGrowsBelow = 160.0f;
constexpr int kSampleStep = 8;
constexpr Rect kSampleBox{-8.0f, -8.0f, 8.0f, 8.0f};
constexpr float kMarkSpeed = 2.0f;

constexpr int kPiece = 8;
constexpr int kPieceStep = 7;
constexpr int kPieceFirstColumn = 48;
constexpr int kPieceRow = 8;
constexpr float kPieceTilt = 5.0f;
constexpr std::uint32_t kPieceFill = 0x44444444u;

// Whether the sample boxes along the beam, 8 pixels apart from the muzzle
// while short of `length`, touch the shape at (ownerX, ownerY); the distance
// of the first that does, or -1.
int FirstTouch(const ShotBase& beam, float length, CollisionBase<float>* shape, float ownerX, float ownerY) {
    for (int d = 0; static_cast<float>(d) < length; d += kSampleStep) {
        const float dist = static_cast<float>(d);
        const float px = beam.x + beam.vx * dist;
        const float py = beam.y + beam.vy * dist;
        if (shape->OverlapsRect(&ownerX, &ownerY, &px, &py, &kSampleBox)) {
            return d;
        }
    }
    return -1;
}

}  // namespace

LongLaser::LongLaser(float x, float y, float angle, float* lengthRef, std::int8_t layer)
    : ShotBase(x, y, angle, 1.0f), length(lengthRef) {
    ClipToEnemies(layer);
}

// The walk goes on past layer 2 for as long as it meets enemies; the first
// task of another class beyond it ends the walk.
void LongLaser::ClipToEnemies(std::int8_t layer) {
    float len = *length;
    if (len < kGrowsBelow) {
        len += kGrowth;
    }
    TaskManager* tasks = &GameState::Instance().tasks;
    TaskCast<EnemyBase> asEnemy;
    for (Task* t = tasks->FirstTaskFrom(TaskLayer::Enemy); t != nullptr && t != tasks->Tail(); t = t->next) {
        EnemyBase* e = asEnemy(t);
        if (e == nullptr) {
            if (t->layer > TaskLayer::Enemy) {
                break;
            }
            continue;
        }
        const bool hurts = (e->hitByNormal != 0 && layer == TaskLayer::Shot) ||
                           (e->hitByAnchored != 0 && layer == TaskLayer::AnchoredShot);
        if (e->hp <= 0 || !hurts || !(len > 0.0f)) {
            continue;
        }
        const int d = FirstTouch(*this, len, e->GetCollisionRects(), e->x, e->y);
        if (d >= 0) {
            len = static_cast<float>(d + 1);
        }
    }
    *length = len;
}

void LongLaser::Draw() {
    if (!(*length > 0.0f)) {
        return;
    }
    GameState& gs = GameState::Instance();
    const int column = kPieceFirstColumn + HalfTurnCell(Atan2Deg(vy, vx), kPieceTilt);
    BlitFillColour = kPieceFill;
    for (int d = 0; static_cast<float>(d) < *length; d += kPieceStep) {
        const float dist = static_cast<float>(d);
        BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(x - kPiece / 2 + vx * dist),
                       ScreenY(y - kPiece / 2 + vy * dist), kPiece, kPiece, kPiece * column, kPieceRow);
    }
}

bool LongLaser::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    return *length > 0.0f && FirstTouch(*this, *length, enemyShape, enemyX, enemyY) >= 0;
}

// The marks at the tip, the flash thrown back along the beam.
void LongLaser::OnHit() {
    const float heading = Atan2Deg(vy, vx);
    Shot::HitMarks(owner, GetX(), GetY(), heading + 180.0f, kMarkSpeed, heading);
    state = TaskState::Dead;
}

void LongLaser::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.F32(*length);
}
