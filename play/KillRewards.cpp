// What an enemy's destruction pays: the kill score with the multiplier, the
// bullets on screen turned into score, the scattered drops, and the death
// effects with the medal and the revenge bullets. Everything scattered comes
// from the stateless hash of positions, so a replay pays the same; only the
// explosions' own looks draw on the presentation generator.
#include "engine/core/GameIds.h"
#include "engine/core/GameState.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/AnchorList.h"
#include "play/Bullet.h"
#include "play/BulletBase.h"
#include "play/BulletFans.h"
#include "play/EnemyBase.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ExplosionSpawners.h"
#include "play/Item.h"
#include "play/MedalItem.h"
#include "play/ObjectLookups.h"
#include "play/Particles.h"
#include "play/PlayerBase.h"
#include "play/ScoreEffects.h"
#include "play/ScoreItem.h"
#include "play/Scoring.h"
#include "play/TaskCast.h"

namespace {

constexpr std::int32_t kFullEnergy = 512;
constexpr float kScatter = 32.0f;
constexpr float kScatterHalf = 16.0f;
constexpr std::int32_t kDebris = 6;
constexpr float kRevengeDistance = 32.0f;
constexpr std::uint8_t kRevengeType = 8;
constexpr std::int32_t kRevengeOwner = -1;
constexpr float kSpeedPerVolley = 0.03125f;
constexpr float kShipRevengeSpeed = 0.5f;
constexpr float kShipRevengeSpread = 32.0f;
constexpr float kShipRevengeHalf = 16.0f;
// The big medal comes when the low seven bits of the counter are all set.
constexpr std::int16_t kBigMedalBits = 127;

// The drop table: the items of a kill type (kill type 1 by the energy), and
// the share of the rank they add (the rank divided by it).
enum class Drop : std::uint8_t { Score, Energy };
enum class Energy : std::uint8_t { Any, Full, NotFull };
struct DropRow {
    std::int32_t killType;
    Energy energy;
    Drop drop;
    std::int32_t rankDivisor;
};
constexpr DropRow kDrops[] = {
    {KillType::AnchoredShot, Energy::Any, Drop::Score, 1},
    {KillType::NormalShot, Energy::Full, Drop::Score, 4},
    {KillType::NormalShot, Energy::NotFull, Drop::Energy, 8},
};

// The revenge of each difficulty: the bullets of a volley and their spread.
struct RevengeRow {
    std::int32_t count;
    float step;
};
constexpr RevengeRow kRevenge[GameLevel::Count] = {
    {0, 0.0f},    // Easy: none
    {5, 20.0f},   // Normal
    {5, 10.0f},   // Hard
    {7, 10.0f},   // Extra
};

PlayState& Play() { return GameState::Instance().play; }

}  // namespace

void EnemyBase::AddKillScore(std::int32_t points) {
    GameState& gs = GameState::Instance();
    PlayState& play = gs.play;
    if (PlayerBase* player = FindRealPlayer(this)) {
        // The enemy whose weapon is in use pays its multiplied score but
        // does not raise the multiplier.
        if (killType == KillType::AnchoredShot && !AnchorList::IsLast(player, serialId)) {
            RaiseMultiplier(1);
        }
        if (player->anchors.IndexOf(serialId) >= 0) {
            CancelBulletsToScore();
        }
    }
    if (killType != KillType::None) {
        const std::uint32_t base = static_cast<std::uint32_t>(points) + play.current.medal * 10u;
        AddScore(base * static_cast<std::uint32_t>(play.multiplier + 1));
    }
    if (killType == KillType::AnchoredShot && play.multiplier != 0 && owner != nullptr) {
        owner->CreateBack<MagniFontEffect>(MagniFontEffect::kLayer, x, y,
                                           static_cast<std::int8_t>(play.multiplier + 1));
    }
    // Watching a replay leaves the battle report as it was.
    if (play.replayPlayback == 0) {
        gs.config.battleReport[BattleReportCounters::EnemiesDestroyed] += 1;
    }
}

void EnemyBase::CancelBulletsToScore() {
    GameState& gs = GameState::Instance();
    TaskManager* tasks = owner;
    if (tasks == nullptr) {
        return;
    }
    const StageStartRecord& record = gs.play.current;
    // The count takes every task of the layer, dead or not, so the values
    // start from it even when some are gone already.
    const std::uint32_t n = tasks->CountInLayer(TaskLayer::EnemyBullet);
    auto value = static_cast<std::int32_t>((record.crystal / 100u + n) * 10u);
    const std::uint8_t drops = record.energy != 0 ? 1 : 0;
    auto k = static_cast<std::int32_t>(n);
    if (gs.play.replayPlayback == 0) {
        gs.config.battleReport[BattleReportCounters::CancelledBullets] += n;
    }
    TaskCast<BulletBase> asBullet;
    for (Task* t = tasks->FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
         t = t->next) {
        BulletBase* bullet = asBullet(t);
        if (bullet == nullptr || bullet->state == TaskState::Dead) {
            continue;
        }
        // The first bullets wait longest: the last ones pay first, three a
        // frame.
        ScoreEffect::Create(tasks, bullet->x, bullet->y, bullet->vx, bullet->vy, -(k / 3), value, drops);
        tasks->CreateFront<ScoreItemCreateEffect>(ScoreItemCreateEffect::kLayer, bullet->x, bullet->y);
        // The erase effects go to layer 5, so the walk goes on unchanged.
        bullet->Erase();
        value -= 10;
        k -= 1;
    }
}

void EnemyBase::DropItems(float dropX, float dropY, std::int32_t n) {
    TaskManager* tasks = owner;
    if (tasks == nullptr) {
        return;
    }
    const Energy energy = CurrentEnergy() == kFullEnergy ? Energy::Full : Energy::NotFull;
    const DropRow* row = nullptr;
    for (const DropRow& r : kDrops) {
        if (r.killType == killType && (r.energy == Energy::Any || r.energy == energy)) {
            row = &r;
            break;
        }
    }
    if (row == nullptr) {
        return;
    }
    const auto rank = static_cast<std::int16_t>(Play().current.rank);
    const std::int32_t count = n + rank / row->rankDivisor;
    for (std::int32_t i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        const float ix = dropX + kScatter * RandomFloatFromSeed(fi + dropX) - kScatterHalf;
        const float iy = dropY + kScatter * RandomFloatFromSeed(fi + dropY) - kScatterHalf;
        if (row->drop == Drop::Score) {
            tasks->CreateFront<ScoreItem>(ScoreItem::kLayer, ix, iy);
        } else {
            tasks->CreateFront<Item>(Item::kLayer, ix, iy);
        }
    }
}

void EnemyBase::Explode(float atX, float atY) {
    TaskManager* tasks = owner;
    if (tasks == nullptr) {
        return;
    }
    PlayState& play = Play();

    tasks->CreateFront<VuruvozExplosion>(TaskLayer::Effect, atX, atY);
    tasks->CreateBack<BrokenPieces>(TaskLayer::Effect, kDebris, atX, atY);
    if (tasks->TotalCount() < kOptionalEffectTaskLimit) {
        tasks->CreateFront<ExplosionParticle>(TaskLayer::Effect, atX, atY);
        tasks->CreateFront<BrokenPiecesParticle>(TaskLayer::Effect, atX, atY);
    }
    // The blast carries on with the enemy's motion.
    tasks->CreateBack<ExplosionEffect>(TaskLayer::Effect, atX, atY, Atan2Deg(vy, vx), SqrtF(vx * vx + vy * vy));

    // Revenge comes at a ship below the point and not too near it, off the
    // top edge.
    PlayerBase* player = FindPlayer(tasks);
    const bool revenge =
        DistanceToNearestPlayer(this, atX, atY) > kRevengeDistance && player != nullptr && atY < player->y;
    const float aim = player != nullptr ? MirrorAimAngle(player->x, player->y, atX, atY) : 0.0f;
    const float rankFactor = RankSpeedFactor();

    if (killType == KillType::AnchoredShot || play.level == GameLevel::Extra) {
        const auto counter = play.current.bigMedalCounter;
        if ((counter & kBigMedalBits) == kBigMedalBits) {
            tasks->CreateBack<ExMedalItem>(ExMedalItem::kLayer, atX, atY, play.multiplier);
        } else {
            tasks->CreateBack<MedalItem>(MedalItem::kLayer, atX, atY, play.multiplier);
        }
        // The difficulty sets the volley; the enemy's fire level counts them.
        // A level outside the four (no game set up) is above Easy but neither
        // Hard nor Extra: it fires as Normal.
        if (play.level > GameLevel::Easy && revenge) {
            const RevengeRow& row = kRevenge[play.level < GameLevel::Count ? int{play.level} : int{GameLevel::Normal}];
            for (std::int32_t i = 0; i < level; ++i) {
                const float speed = (1.0f + static_cast<float>(i) * kSpeedPerVolley) * rankFactor;
                FireReverseBulletFanFront(row.count, tasks, atX, atY, aim, speed, row.step, kRevengeOwner,
                                          kRevengeType);
            }
        }
    }

    if ((play.mode == PlayerMode::Bomb || play.mode == PlayerMode::Device) && revenge) {
        const std::int32_t bullets = level * 3 + 4;
        for (std::int32_t i = 0; i < bullets; ++i) {
            const float fi = static_cast<float>(i);
            const float angle = aim + kShipRevengeSpread * RandomFloatFromSeed(fi + aim) - kShipRevengeHalf;
            const float speed = (kShipRevengeSpeed + fi * kSpeedPerVolley) * rankFactor;
            tasks->CreateFront<ReverseBullet>(TaskLayer::EnemyBullet, atX, atY, angle, speed, kRevengeOwner,
                                              kRevengeType, std::uint8_t{1});
        }
    }
}
