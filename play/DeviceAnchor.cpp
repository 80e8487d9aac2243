/*
 * Steers a drone through three modes, each of which sets its velocity in a different way. Update
 * runs the current mode, takes the step, collects items at the new position and then records an
 * afterimage. PushTrail supplies the ship's path that Follow chases. While hunting, HitTest
 * answers the enemies' own hit tests, and a contact leads to OnHit, which switches to Holding; a
 * lost enemy or a crossed bound leads back to Following. The base's frame counter serves as the
 * age of a hunt, so a launch has to begin with frame at 0.
 */
#include "play/DeviceAnchor.h"

#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/image/DIB4Draw.h"
#include "play/AnchorMarker.h"
#include "play/EnemyBase.h"
#include "play/ItemBase.h"
#include "play/LineEffects.h"
#include "play/ObjectLookups.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/ScreenPosition.h"
#include "play/SpriteCells.h"
#include "play/SpriteDraws.h"
#include "play/TaskCast.h"
#include "play/WrappingInt.h"

namespace {

constexpr float kLaunchSpeed = 8.0f;
constexpr float kFarAway = 9999.0f;
constexpr int kCell = 16;
constexpr std::uint32_t kAfterimageColour = 0x77777777u;

// The cell of a heading: 32 directions in one row at (0, 352).
DeviceAnchor::Afterimage ImageAt(float x, float y, float heading) {
    // The cell is stored with the position, so an afterimage keeps the heading of the frame it was
    // taken in.
    DeviceAnchor::Afterimage image{x, y, 0, 0};
    SpriteCellFromAngle(image.srcX, image.srcY, heading, 32, 1, 0, 352, kCell, kCell);
    return image;
}

}  // namespace

DeviceAnchor::DeviceAnchor(float x, float y, float angle)
    : ShotBase(x, y, angle, kLaunchSpeed), targetId(-1), heading(angle), mode(Following) {
    // Twenty equal points keep a following drone still until the first pushed ship position has
    // moved down to index 0, which takes 20 pushes.
    for (int i = 0; i < kTrail; ++i) {
        trailX[i] = x;
        trailY[i] = y;
    }
    for (Afterimage& image : afterimages) {
        image = ImageAt(x, y, angle);
    }
}

void DeviceAnchor::Update() {
    switch (mode) {
        case Following:
            Follow();
            break;
        case Hunting:
            Hunt();
            break;
        case Holding:
            Hold();
            break;
        default:
            break;
    }
    // The modes only prepare this step. Hold has already placed the drone and zeroed its velocity,
    // so the step does not carry it off the enemy.
    x += vx;
    y += vy;
    CollectItems();
    frame = WrapAdd(frame, 1);
    // Copies from the old end down; going upward would spread entry 0 over the whole array.
    for (int i = kAfterimages - 1; i > 0; --i) {
        afterimages[i] = afterimages[i - 1];
    }
    afterimages[0] = ImageAt(x, y, heading);
}

void DeviceAnchor::Follow() {
    // Covers an eighth of the remaining distance each frame: 16 pixels away gives a speed of 2,
    // the next frame 1.75, so the drone eases in without overshooting.
    vx = (trailX[0] - x) * kFollowRate;
    vy = (trailY[0] - y) * kFollowRate;
    heading = Atan2Deg(vy, vx);
}

void DeviceAnchor::Hunt() {
    // A launch (frame 0) or a hunt without a target looks for one and sets
    // out toward it at unit speed; the steering below turns and scales that.
    if (targetId == -1 || frame == 0) {
        if (EnemyBase* t = FindTarget()) {
            targetId = t->serialId;
            const float a = Atan2Deg(t->GetY() - y, t->GetX() - x);
            vx = CosDeg(a);
            vy = SinDeg(a);
        } else {
            mode = Following;
        }
    }
    // From frame 120 on it flies straight until it touches an enemy or
    // leaves the bounds.
    if (targetId != -1 && frame < kSteeringFrames) {
        SteerAt(targetId);
    }
    // Tests the position the coming step would reach: x = 206 with vx = 4 gives 210, past 208, and
    // ends the hunt. Update still takes that step, and Follow turns the drone back on the next
    // frame.
    if (x + vx < kLeftBound || x + vx > kRightBound || y + vy < kTopBound || y + vy > kBottomBound) {
        mode = Following;
        targetId = -1;
    }
}

void DeviceAnchor::SteerAt(std::int32_t serialId) {
    EnemyBase* e = FindEnemyById(owner, serialId);
    // A target that died or can no longer be anchored is replaced by id only. The velocity stays
    // as it is for this frame, and steering toward the new enemy begins with the next one.
    if (e == nullptr || e->hp < 1 || e->anchorable == 0) {
        if (const EnemyBase* t = FindTarget()) {
            targetId = t->serialId;
        } else {
            mode = Following;
        }
        return;
    }
    const float toTarget = Atan2Deg(e->GetY() - y, e->GetX() - x);
    // The sprite faces the enemy at once, while the flight path below may still be curving toward
    // it.
    heading = toTarget;
    // The turn limit grows with the frames since the launch.
    const float turned =
        ApproachAngle(toTarget, Atan2Deg(vy, vx), kTurnPerFrame * static_cast<float>(frame) + 0.0f);
    // At frame 0 the limit is 0 degrees, so the course Hunt has just set is kept and only scaled
    // from speed 1 to 4. Frame 10 allows 5 degrees and frame 119 allows 59.5.
    vx = CosDeg(turned) * kHuntSpeed;
    vy = SinDeg(turned) * kHuntSpeed;
}

void DeviceAnchor::Hold() {
    // Looked up by id every frame, so no pointer is kept to an enemy that may have ended in the
    // meantime.
    EnemyBase* e = FindEnemyById(owner, targetId);
    if (e != nullptr && e->hp > 0) {
        x = e->GetX();
        y = e->GetY();
        vx = 0.0f;
        vy = 0.0f;
    } else {
        mode = Following;
    }
}

void DeviceAnchor::PushTrail(DeviceAnchor* drone, const PlayerBase* ship, std::int32_t serialId) {
    // Stops at index 18 because each pass reads the entry above it; index 19 then takes the new
    // position.
    for (int i = 0; i + 1 < kTrail; ++i) {
        drone->trailX[i] = drone->trailX[i + 1];
        drone->trailY[i] = drone->trailY[i + 1];
    }
    drone->trailX[kTrail - 1] = ship->x;
    drone->trailY[kTrail - 1] = ship->y;
    if (serialId != -1) {
        drone->targetId = serialId;
    }
}

EnemyBase* DeviceAnchor::FindTarget() const {
    if (owner == nullptr) {
        return nullptr;
    }
    EnemyBase* nearest = nullptr;
    float best = kFarAway;
    TaskCast<EnemyBase> asEnemy;
    // Relies on the tasks of one layer standing together in the list: the walk ends at the first
    // task of another layer.
    for (Task* t = owner->FirstInLayer(TaskLayer::Enemy); t != nullptr && t->layer == TaskLayer::Enemy;
         t = t->next) {
        EnemyBase* e = asEnemy(t);
        if (e == nullptr || e->hp <= 0 || e->anchorable == 0) {
            continue;
        }
        // Measures to GetX and GetY, which an enemy class may override, so the distance is to the
        // point Hold will sit on.
        const float d = LengthF(e->GetX() - x, e->GetY() - y);
        if (d < best) {
            best = d;
            nearest = e;
        }
    }
    return nearest;
}

void DeviceAnchor::CollectItems() {
    PlayerBase* ship = FindPlayer(owner);
    if (ship == nullptr) {
        return;
    }
    CollisionRects<float, 1> box = SquareShape(kHalfItemBox);
    TaskCast<ItemBase> asItem;
    for (Task* t = owner->FirstInLayer(TaskLayer::Item); t != nullptr && t->layer == TaskLayer::Item; t = t->next) {
        ItemBase* item = asItem(t);
        // An item collected or expired earlier this frame is passed over.
        if (item != nullptr && item->state != TaskState::Dead && item->HitTest(x, y, &box)) {
            item->Collect(ship);
        }
    }
}

bool DeviceAnchor::HitTest(float enemyX, float enemyY, CollisionBase<float>* enemyShape) {
    // Refusing hits while holding keeps the drone from attaching again every frame to the enemy it
    // sits on.
    if (mode != Hunting) {
        return false;
    }
    static const Rect kBox{-kHalfHitBox, -kHalfHitBox, kHalfHitBox, kHalfHitBox};
    return enemyShape->OverlapsRect(&enemyX, &enemyY, &x, &y, &kBox);
}

void DeviceAnchor::OnHit() {
    if (owner != nullptr) {
        owner->CreateFront<AnchorHitParticle>(TaskLayer::Effect, x, y);
        owner->CreateFront<RingEffect>(TaskLayer::Effect, x, y, 16.0f, 8, std::uint8_t{0});
    }
    // Only the mode changes here; Hold follows whichever enemy targetId names. This stands outside
    // the owner check because it needs no task list.
    mode = Holding;
}

void DeviceAnchor::Draw() {
    GameState& gs = GameState::Instance();
    if ((gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0) {
        BlitFillColour = kAfterimageColour;
        // Drawn before the drone's own sprite, so that the sprite lies on top of the newest image.
        for (const Afterimage& image : afterimages) {
            BlitSilhouette(&gs.commonSheet, &gs.screen, ScreenX(image.x) - kCell / 2, ScreenY(image.y) - kCell / 2,
                           kCell, kCell, image.srcX, image.srcY);
        }
    }
    const Afterimage now = ImageAt(x, y, heading);
    DIB4::Blit(&gs.commonSheet, &gs.screen, ScreenX(x) - kCell / 2, ScreenY(y) - kCell / 2, kCell, kCell, now.srcX,
               now.srcY);
    // On the frame of its creation or of a launch.
    if (frame < 1) {
        DrawDirectionSprite(x, y, Atan2Deg(vy, vx));
    }
}

// The afterimages only show.
void DeviceAnchor::HashPlay(PlayHash& hash) const {
    ShotBase::HashPlay(hash);
    hash.I32(targetId);
    hash.F32(heading);
    // The trail is part of the play state because Follow steers by it.
    for (int i = 0; i < kTrail; ++i) {
        hash.F32(trailX[i]);
        hash.F32(trailY[i]);
    }
    hash.U8(mode);
}
