#include "play/EnemyBase.h"

#include "engine/core/GameState.h"
#include "engine/sound/SoundEffect.h"
#include "play/AnchorList.h"
#include "play/ObjectLookups.h"
#include "play/OccupancyGrid.h"
#include "play/PlayHash.h"
#include "play/PlayerBase.h"
#include "play/ScoreItem.h"
#include "play/ShieldFrame.h"
#include "play/ShotBase.h"
#include "play/TaskCast.h"
#include "play/WrappingInt.h"

std::int32_t EnemySerialCounter = 0;

namespace {

std::int32_t TakeSerialId() {
    const std::int32_t id = EnemySerialCounter;
    EnemySerialCounter = WrapAdd(id, 1);
    return id;
}

}  // namespace

EnemyBase::EnemyBase(std::int32_t hp, float x, float y, std::uint8_t level)
    : EnemyBase(hp, x, y, 0.0f, 0.0f, level) {}

EnemyBase::EnemyBase(std::int32_t hp, float x, float y, float vx, float vy, std::uint8_t level)
    : GameObject(x, y, vx, vy),
      hp(hp),
      serialId(TakeSerialId()),
      killType(KillType::None),
      level(level),
      flash(0),
      armorNormal(0),
      armorAnchored(0),
      hurtsPlayer(1),
      hitByNormal(1),
      hitByAnchored(1),
      anchorable(1) {}

void EnemyBase::Update() {
    Move();
    // Read after the move: a move that ends the hit points (a time-out)
    // skips the attack and the hit tests and starts the destruction at once.
    if (hp > 0) {
        Act();
        CheckShotHits();
    }
    if (flash != 0) {
        --flash;
    }
    if (hp < 1) {
        OnDestroyed();
    }
    // A dying enemy keeps marking the grid until it sets its dead state.
    MarkOccupancy(GetCollisionRects(), GameState::Instance().occupancy, x, y);
    frame = WrapAdd(frame, 1);
}

void EnemyBase::CheckShotHits() {
    TaskManager* tasks = owner;
    if (tasks == nullptr) {
        return;
    }
    CollisionBase<float>* shape = GetCollisionRects();

    if (anchorable != 0) {
        // One anchor at most per enemy and frame; a second one touching it
        // is tested again next frame.
        TaskCast<ShotBase> asShot;
        for (Task* t = tasks->FirstInLayer(TaskLayer::Anchor); t != nullptr && t->layer == TaskLayer::Anchor;
             t = t->next) {
            ShotBase* anchor = asShot(t);
            if (t->state == TaskState::Dead || anchor == nullptr || !anchor->HitTest(x, y, shape)) {
                continue;
            }
            if (PlayerBase* player = FindPlayer(tasks)) {
                player->AttachAnchor(this);
            }
            anchor->OnHit();
            break;
        }
    }

    // The shot groups take every hit whatever the shot's state: a shot that
    // ended itself on an earlier enemy this frame still hits this one, and
    // hp may go below 0.
    if (hitByAnchored != 0) {
        TakeShotHits(TaskLayer::AnchoredShot, TaskLayer::AnchoredShot, shape);
    }
    if (hitByNormal != 0) {
        // From the first shot of layer 7, or of layer 8 when 7 is empty.
        TakeShotHits(TaskLayer::Shot, TaskLayer::SubShot, shape);
    }
}

void EnemyBase::TakeShotHits(int firstLayer, int lastLayer, CollisionBase<float>* shape) {
    const bool anchored = firstLayer == TaskLayer::AnchoredShot;
    TaskCast<ShotBase> asShot;
    for (Task* t = owner->FirstTaskFrom(firstLayer); t != nullptr && t->layer <= lastLayer; t = t->next) {
        ShotBase* shot = asShot(t);
        if (shot == nullptr || !shot->HitTest(x, y, shape)) {
            continue;
        }
        if ((anchored ? armorAnchored : armorNormal) != 0) {
            shot->OnHit();
            PlaySE(SoundEffectId::HitNoDamage);
            continue;
        }
        if (anchored) {
            owner->CreateFront<ScoreItem>(ScoreItem::kLayer, shot->GetX(), shot->GetY());
        }
        hp = WrapSub(hp, shot->Damage());
        killType = anchored ? KillType::AnchoredShot : KillType::NormalShot;
        flash = 2;
        shot->OnHit();
        // Every damaging hit is worth 10 points, whatever its damage.
        PlayState& play = GameState::Instance().play;
        play.current.score += 10;
        play.stageScore += 10;
        PlaySE(SoundEffectId::Hit);
    }
}

bool EnemyBase::AnchoredAndDrained() const {
    PlayerBase* player = FindPlayer(owner);
    if (player == nullptr) {
        return false;
    }
    const PlayState& play = GameState::Instance().play;
    if (play.exFlag != 0) {
        return true;
    }
    return static_cast<std::int16_t>(play.current.energy) <= 0 && player->anchors.IndexOf(serialId) >= 0;
}

void EnemyBase::ShowShieldFrame(std::int32_t maxHp, std::int32_t timeLimit) {
    if (frame == 0) {
        if (owner != nullptr) {
            owner->CreateFront<ShieldFrame>(ShieldFrame::kLayer);
        }
        return;
    }
    ShieldFrame* gauge = nullptr;
    if (frame > 0 && frame < timeLimit) {
        gauge = FindShieldFrame(owner);
        if (gauge != nullptr) {
            gauge->value = hp;
        }
    } else if (frame == timeLimit && hp < 0) {
        gauge = FindShieldFrame(owner);
        if (gauge != nullptr) {
            gauge->value = 0;
        }
    }
    if (gauge != nullptr) {
        gauge->max = maxHp;
        gauge->timer = ShieldFrame::kShownFrames;
    }
}

bool EnemyBase::IsOutOfField(float margin) const {
    return x < -margin || x > 192.0f + margin || y < -margin || y > 144.0f + margin;
}

void EnemyBase::HashPlay(PlayHash& hash) const {
    HashCommon(hash);
    hash.I32(hp);
    hash.I32(serialId);
    hash.I32(killType);
    hash.U8(level);
    hash.U8(flash);
    hash.U8(armorNormal);
    hash.U8(armorAnchored);
    hash.U8(hurtsPlayer);
    hash.U8(hitByNormal);
    hash.U8(hitByAnchored);
    hash.U8(anchorable);
}
