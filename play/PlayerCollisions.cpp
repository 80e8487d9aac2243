// The ship's collision step, which every ship type runs once per frame after
// its buttons: enemy bullets, enemy bodies with the upkeep of the anchor
// list, items, and the death.
#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/sound/SoundEffect.h"
#include "play/BulletBase.h"
#include "play/BulletEraseEffect.h"
#include "play/EnemyBase.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/Item.h"
#include "play/ItemBase.h"
#include "play/PlayerBase.h"
#include "play/PlayerEventEffects.h"
#include "play/TaskCast.h"

namespace {

constexpr int kDeathBlasts = 3;
constexpr std::int32_t kDeathPieces = 6;
constexpr float kBlastSpeed = 4.0f;

}  // namespace

void PlayerBase::CheckCollisions() {
    if (state == PlayerState::Dead || owner == nullptr) {
        return;
    }
    GameState& gs = GameState::Instance();
    TaskManager* tasks = owner;
    // Round the ship: a 3 x 3 box against bullets, bodies and items, the
    // near-miss box and the shield's.
    CollisionRects<float, 1> body = SquareShape(1.5f);
    CollisionRects<float, 1> nearMiss = SquareShape(8.0f);
    CollisionRects<float, 1> shield = SquareShape(16.0f);
    bool hit = false;

    // Enemy bullets.
    std::uint32_t shielded = 0;
    TaskCast<BulletBase> asBullet;
    for (Task* t = tasks->FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
         t = t->next) {
        BulletBase* bullet = asBullet(t);
        if (bullet == nullptr) {
            continue;
        }
        if (assist != 0) {
            MarkBulletAimedAtPlayer(*bullet, x, y);
        }
        if (bullet->state == TaskState::Dead) {
            continue;
        }
        if (state == PlayerState::Normal) {
            if (bullet->HitTest(x, y, &body)) {
                bullet->Erase();
                hit = true;
            } else if (bullet->HitTest(x, y, &nearMiss)) {
                // A near miss only shows: sparks thrown away from the ship.
                tasks->CreateFront<BulletEraseParticle>(TaskLayer::Effect, bullet->x, bullet->y,
                                                        Atan2Deg(bullet->y - y, bullet->x - x));
            }
        } else if (state == PlayerState::Shielded && bullet->HitTest(x, y, &shield)) {
            tasks->CreateFront<Item>(Item::kLayer, bullet->x, bullet->y);
            bullet->Erase();
            ++shielded;
        }
    }
    if (shielded != 0 && gs.play.replayPlayback == 0) {
        gs.config.battleReport[BattleReportCounters::ShieldBullets] += shielded;
    }

    // Enemy bodies. An entry whose enemy is met alive leaves the stale copy
    // and takes the enemy's anchor point; what is left of the copy went.
    AnchorList stale = anchors;
    TaskCast<EnemyBase> asEnemy;
    for (Task* t = tasks->FirstInLayer(TaskLayer::Enemy); t != nullptr && t->layer == TaskLayer::Enemy;
         t = t->next) {
        EnemyBase* enemy = asEnemy(t);
        if (enemy == nullptr || enemy->Task::state == TaskState::Dead || enemy->hp <= 0) {
            continue;
        }
        const std::int32_t i = enemy->serialId != AnchorEntry::kFree ? anchors.IndexOf(enemy->serialId) : -1;
        if (i >= 0) {
            stale.Remove(enemy->serialId);
            anchors.entries[i].x = enemy->GetX();
            anchors.entries[i].y = enemy->GetY();
        }
        if (enemy->hurtsPlayer != 0 && body.Collides(&x, &y, &enemy->x, &enemy->y, enemy->GetCollisionRects())) {
            hit = true;
        }
    }

    // The anchor list's upkeep: the weapon follows its last entry.
    const std::int32_t lastBefore = anchors.LastIndex();
    const std::int32_t lastId = lastBefore >= 0 ? anchors.entries[lastBefore].serialId : AnchorEntry::kFree;
    for (const AnchorEntry& gone : stale.entries) {
        if (gone.serialId != AnchorEntry::kFree) {
            anchors.Remove(gone.serialId);
        }
    }
    const std::int32_t last = anchors.LastIndex();
    if (last < 0 && lastBefore >= 0) {
        ReturnToDefaultWeapon();
    } else if (last >= 0 && anchors.entries[last].serialId != lastId) {
        holder.Select(anchors.entries[last].weapon);
    }

    // Items, in every state but Dead.
    TaskCast<ItemBase> asItem;
    for (Task* t = tasks->FirstInLayer(TaskLayer::Item); t != nullptr && t->layer == TaskLayer::Item; t = t->next) {
        ItemBase* item = asItem(t);
        if (item != nullptr && item->state != TaskState::Dead && item->HitTest(x, y, &body)) {
            item->Collect(this);
        }
    }

    if (!hit || state != PlayerState::Normal) {
        return;
    }
    OnMiss();
    anchors.Clear();
    ReturnToDefaultWeapon();
    if (invincible == 0) {
        state = PlayerState::Dead;
        stateTimer = kDeadFrames;
    }
    tasks->CreateFront<ExplosionEffect>(TaskLayer::Effect, x, y, 0.0f, 0.0f);
    for (int i = 0; i < kDeathBlasts; ++i) {
        const float u1 = RandomFloat();
        const float u2 = RandomFloat();
        tasks->CreateFront<SmallExplosionEffect>(TaskLayer::Effect, x, y, 360.0f * u2, kBlastSpeed * u1);
        tasks->CreateBack<BrokenPieces>(TaskLayer::Effect, kDeathPieces, x, y);
        tasks->CreateFront<ExplosionParticle>(TaskLayer::Effect, x, y);
    }
    tasks->CreateFront<DeadRingParticle>(TaskLayer::Effect, x, y);
    PlaySE(SoundEffectId::Dead);
}
