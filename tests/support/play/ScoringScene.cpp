/*
 * Plays a scripted scoring run. The builder sets the play state and puts up the ship, a sturdy
 * enemy and a secret box; from then on the director counts frames and acts out the table's rows,
 * adding victims, shots, a ring and bullets. The builder hands the director the enemy's id, which
 * the fan row later uses to find it. The ship's input bytes are timed against the same frames, so
 * table, positions and input have to be changed together.
 */
#include "support/play/ScoringScene.h"

#include <iterator>

#include "engine/core/GameIds.h"
#include "engine/core/GameState.h"
#include "engine/input/InputBits.h"
#include "play/Bullet.h"
#include "play/BulletFans.h"
#include "play/EnemyBase.h"
#include "play/Frame.h"
#include "play/ObjectLookups.h"
#include "play/Player1.h"
#include "play/SecretBox.h"
#include "play/SecretRing.h"
#include "support/play/PlayScene.h"

// Rows are found by frame, but later ones rely on earlier ones: victims must stand before they are
// shot, and the fan must be out before its enemy dies.
const ScoringRow kScoringTimeline[] = {
    // frame action                       index
    {4, ScoringAction::Victims, 0},
    {24, ScoringAction::ShootVictim, 0},
    {32, ScoringAction::ShootVictim, 1},
    {40, ScoringAction::ShootVictim, 2},
    {48, ScoringAction::ShootVictim, 3},
    {50, ScoringAction::Ring, 0},
    {100, ScoringAction::RingBullet, 0},
    {106, ScoringAction::RingBullet, 1},
    {112, ScoringAction::RingBullet, 2},
    {130, ScoringAction::RevealBox, 0},
    {150, ScoringAction::BreakBox, 0},
    {170, ScoringAction::Fan, 0},
    {180, ScoringAction::KillAnchored, 0},
};
// Other files see the array without its length, so the count is taken here, where the length is
// known.
const int kScoringTimelineRows = static_cast<int>(std::size(kScoringTimeline));

namespace {

struct Point {
    float x, y;
};
// Used both to place the victims and to aim at them, so a shot appears right on its target.
constexpr Point kVictimAt[ScoringDirector::kVictims] = {{40.0f, 64.0f}, {72.0f, 56.0f}, {120.0f, 56.0f},
                                                         {152.0f, 64.0f}};
constexpr std::uint8_t kVictimLevel = 1;
constexpr std::int32_t kAnchoredHp = 100000000;
constexpr std::int32_t kBoxLifetime = 100000;
constexpr std::int32_t kRevealDamage = 90;
constexpr std::int32_t kBreakDamage = 1000;
// Twice the anchored enemy's hit points, and still within 32 bits.
constexpr std::int32_t kKillDamage = 200000000;
constexpr float kUp = 270.0f;
constexpr float kShotSpeed = 8.0f;
// The bullet starts 56 pixels left of the ring's centre, so at speed 2 it gets there after 28
// frames.
constexpr float kRingBulletX = 4.0f;
constexpr float kRingBulletY = 106.0f;
constexpr float kRingBulletSpeed = 2.0f;

// A shot of the layer at the point; a flying one starts below it.
SceneShot* Shoot(TaskManager& tasks, int layer, float x, float y, std::int32_t damage, bool flying) {
    // A flying shot starts 12 below the point and climbs 8 a frame, passing through it; the other
    // kind stands on the point.
    SceneShot* shot = tasks.CreateBack<SceneShot>(layer, x, flying ? y + 12.0f : y, kUp, flying ? kShotSpeed : 0.0f,
                                                  damage);
    if (shot != nullptr) {
        // A standing shot never leaves the field, so without this it would stay there after its
        // hit.
        shot->diesOnHit = 1;
    }
    return shot;
}

}  // namespace

void ScoringDirector::Update() {
    for (const ScoringRow& row : kScoringTimeline) {
        // The counter passes each value once, so a row runs once. Several rows may share a frame
        // and then run in table order.
        if (row.frame == frame && owner != nullptr) {
            Run(row);
        }
    }
    ++frame;
}

void ScoringDirector::Run(const ScoringRow& row) {
    // Relies on the owner check in Update.
    TaskManager& tasks = *owner;
    switch (row.action) {
        case ScoringAction::Victims:
            for (int i = 0; i < kVictims; ++i) {
                // With 1 hit point a victim falls to a single shot. If creation fails, its id
                // stays -1.
                if (SceneEnemy<1>* victim = playscene::AddStillEnemy<1>(tasks, kVictimAt[i].x, kVictimAt[i].y, 1)) {
                    victim->level = kVictimLevel;
                    victim->killPoints = playscene::kVictimKillPoints;
                    victim->dropCount = 1;
                    victim->anchorable = 0;
                    victim->hurtsPlayer = 0;
                    victim->cell = 1 + i;
                    victimIds[i] = victim->serialId;
                }
            }
            break;
        case ScoringAction::ShootVictim:
            Shoot(tasks, TaskLayer::AnchoredShot, kVictimAt[row.index].x, kVictimAt[row.index].y, kRevealDamage, false);
            break;
        case ScoringAction::Ring:
            tasks.CreateFront<SecretRing>(SecretRing::kLayer, playscene::kRingX, playscene::kRingY, 0.0f, 0.0f,
                                          playscene::kRingTotal);
            break;
        case ScoringAction::RingBullet:
            tasks.CreateBack<Bullet>(TaskLayer::EnemyBullet, kRingBulletX, kRingBulletY, 0.0f, kRingBulletSpeed, -1,
                                     static_cast<std::uint8_t>(row.index));
            break;
        case ScoringAction::RevealBox:
            // The two 8-wide shots overlap and together sweep x from 143 to 157, across the box's
            // centre.
            for (float dx : {-3.0f, 3.0f}) {
                Shoot(tasks, TaskLayer::Shot, playscene::kBoxX + dx, playscene::kBoxY, kRevealDamage, true);
            }
            break;
        case ScoringAction::BreakBox:
            for (int i = 0; i < 2; ++i) {
                Shoot(tasks, TaskLayer::AnchoredShot, playscene::kBoxX, playscene::kBoxY, kBreakDamage, false);
            }
            break;
        case ScoringAction::Fan:
            // Looked up by id when needed, because the enemy may be gone by now; in that case no
            // fan is fired.
            if (EnemyBase* anchored = FindEnemyById(&tasks, anchoredId)) {
                // Nine bullets 20 degrees apart around 90 spread from 10 to 170. At speed 0.5 they
                // have moved only about 5 pixels when the enemy is killed 10 frames later.
                FireBulletFan(9, &tasks, anchored->x, anchored->y, 90.0f, 0.5f, 20.0f, anchoredId, 2);
            }
            break;
        case ScoringAction::KillAnchored:
            // Aimed at the fixed place, which works because this enemy stands still.
            Shoot(tasks, TaskLayer::AnchoredShot, playscene::kAnchoredX, playscene::kAnchoredY, kKillDamage, false);
            break;
    }
}

namespace playscene {

Player1* BuildScoringScene(TaskManager& tasks) {
    // This state is global, so whatever an earlier scene left in it would otherwise carry over.
    PlayState& play = GameState::Instance().play;
    play.level = GameLevel::Normal;
    play.mode = PlayerMode::Anchor;
    play.current.stage = StageIndex::Stage1;
    play.current.energy = 512;
    play.pauseLock = 0;

    tasks.CreateFront<Frame>(Frame::kLayer);
    auto* director = tasks.CreateBack<ScoringDirector>(TaskLayer::System);
    Player1* ship = tasks.CreateBack<Player1>(TaskLayer::Player);
    if (ship != nullptr) {
        // The ship shares the anchored enemy's x of 96, so an anchor thrown straight up meets it.
        ship->x = 96.0f;
        ship->y = 120.0f;
        ship->state = PlayerState::Normal;
        ship->stateTimer = 0;
    }
    if (SceneEnemy<1>* anchored = AddStillEnemy<1>(tasks, kAnchoredX, kAnchoredY, kAnchoredHp)) {
        anchored->killPoints = kAnchoredKillPoints;
        anchored->dropCount = 2;
        anchored->hurtsPlayer = 0;
        // The director is created first so that it can take the id here, well before the fan row
        // needs it.
        if (director != nullptr) {
            director->anchoredId = anchored->serialId;
        }
    }
    if (SecretBox* box = tasks.CreateFront<SecretBox>(SecretBox::kLayer, kBoxX, kBoxY, 0.0f, 0.0f, kBoxLifetime,
                                                      std::uint8_t{0})) {
        if (director != nullptr) {
            director->boxId = box->serialId;
        }
    }
    return ship;
}

std::vector<std::uint8_t> ScoringSceneInput() {
    std::vector<std::uint8_t> bytes(kScoringPauseFrame, 0);
    // Sets bits for frames from up to from + frames - 1 and drops what lies past the end. Bits are
    // added, so overlapping holds combine.
    const auto hold = [&](int from, int frames, std::uint8_t bits) {
        for (int f = from; f < from + frames && f < static_cast<int>(bytes.size()); ++f) {
            bytes[static_cast<std::size_t>(f)] |= bits;
        }
    };
    // A press counts from its second frame.
    hold(1, 2, InputBits::Button2);
    // Left covers frames 50 to 70 and right 110 to 130. The equal lengths bring the ship back to
    // its column, and the gap leaves it time at the ring.
    hold(50, 21, InputBits::Left);
    hold(110, 21, InputBits::Right);
    return bytes;
}

}  // namespace playscene
