// Enemies hit by the player's shots and anchors, frame by frame through
// GameState::UpdateFrame: hit points, kill type, the flash, the score, the
// sounds, the armour, the score items and the anchor attach.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "PlaySceneFixture.h"
#include "play/ScoreItem.h"

namespace {

// Sets up enemies, shots, anchors and ships, steps the game and checks what the hits left behind.
// The table tests describe the scene in small spec structs, build it after a reset, run one frame
// and compare hit points, kill type, flash, score, sounds and score items. The later tests run
// several frames to fix the order of move, attack and hit test, the sharing out of anchors, and a
// replayed ship. Sounds arrive as a mask with one bit per effect id, so two sounds in a frame are
// compared as an OR of these constants.
constexpr std::uint32_t kHitSound = 1u << SoundEffectId::Hit;
constexpr std::uint32_t kNoDamageSound = 1u << SoundEffectId::HitNoDamage;

// The defaults describe an enemy without armour that both kinds of shot can hit. Armour and the
// hitBy flags differ: an armoured enemy still registers the shot's hit and sounds the no-damage
// effect, while a cleared hitBy flag leaves the shot untouched and silent.
struct EnemySpec {
    float x, y;
    std::int32_t hp;
    std::uint8_t armorNormal = 0, armorAnchored = 0, hitByNormal = 1, hitByAnchored = 1;
};
// creditDx and creditDy shift the point where a layer-9 hit leaves its score item: a shot at 50,
// 50 with credit 3, -5 puts it at 53, 45. diesOnHit ends the shot during the frame, deadBefore
// ahead of it.
struct ShotSpec {
    int layer;
    float x, y;
    std::int32_t damage;
    bool diesOnHit = false;
    bool deadBefore = false;
    float creditDx = 0, creditDy = 0;
};
// killType is 1 after a hit from layer 7 or 8 and 2 after one from layer 9; the last hit that gets
// past the armour decides. An armoured hit leaves both killType and flash at 0.
struct EnemyAfter {
    std::int32_t hp, killType;
    std::uint8_t flash;
    bool dead = false;
};

class EnemyHits : public PlaySceneFixture {};

TEST_F(EnemyHits, EveryShotThatTouchesTheEnemyInAFrameDealsItsHitByItsLayer) {
    struct Case {
        const char* what;
        std::vector<EnemySpec> enemies;
        std::vector<ShotSpec> shots;
        std::vector<EnemyAfter> after;
        std::vector<std::int32_t> shotHits;  // -1: the shot ended and is gone
        // Ten points for each hit that gets past the armour, whatever its damage. The same amount
        // goes to the total score and the stage score.
        std::uint32_t gain;
        std::uint32_t sounds;
        std::vector<std::pair<float, float>> items;  // score items made, in layer order
    };
    // With 200 hit points the enemy survives two hits of 90 and ends at 20, so a hit that is lost
    // or counted twice shows up in the hit points.
    const EnemySpec plain{50, 50, 200};
    // Positions are chosen by overlap. A shot 6 pixels from the enemy's centre hits, while one at
    // x 62 is 12 away and merely touches the edge, which is a miss. The second enemy at x 100 is
    // out of reach of a shot at 50.
    const Case cases[] = {
        {"a layer-7 shot", {plain}, {{7, 50, 50, 90}}, {{110, 1, 1}}, {1}, 10, kHitSound, {}},
        {"a layer-8 shot while layer 7 is empty", {plain}, {{8, 50, 50, 90}}, {{110, 1, 1}}, {1}, 10, kHitSound, {}},
        {"shots of layers 7 and 8", {plain}, {{7, 50, 50, 90}, {8, 44, 50, 30}}, {{80, 1, 1}}, {1, 1}, 20,
         kHitSound, {}},
        {"a layer-9 shot drops a score item at its credit point", {plain},
         {{9, 50, 50, 90, false, false, 3, -5}}, {{110, 2, 1}}, {1}, 10, kHitSound, {{53, 45}}},
        {"layer 9 first, then layer 7 sets the kill type", {plain}, {{7, 50, 50, 90}, {9, 48, 52, 90}},
         {{20, 1, 1}}, {1, 1}, 20, kHitSound, {{48, 52}}},
        {"normal armour: no damage, no score, the shot still hit", {{50, 50, 200, 1}}, {{7, 50, 50, 90}},
         {{200, 0, 0}}, {1}, 0, kNoDamageSound, {}},
        {"anchored armour: no damage and no score item", {{50, 50, 200, 0, 1}}, {{9, 50, 50, 90}},
         {{200, 0, 0}}, {1}, 0, kNoDamageSound, {}},
        {"normal armour does not stop a layer-9 shot", {{50, 50, 200, 1}}, {{9, 50, 50, 90}}, {{110, 2, 1}},
         {1}, 10, kHitSound, {{50, 50}}},
        {"armour and damage in one frame", {{50, 50, 200, 1}}, {{7, 50, 50, 90}, {9, 50, 50, 90}},
         {{110, 2, 1}}, {1, 1}, 10, kHitSound | kNoDamageSound, {{50, 50}}},
        {"not hit by normal shots: not even tested", {{50, 50, 200, 0, 0, 0}}, {{7, 50, 50, 90}},
         {{200, 0, 0}}, {0}, 0, 0, {}},
        {"not hit by anchored shots", {{50, 50, 200, 0, 0, 1, 0}}, {{9, 50, 50, 90}}, {{200, 0, 0}}, {0}, 0, 0, {}},
        {"two hits take the hp below 0 and the destruction starts", {{50, 50, 100}},
         {{7, 50, 50, 90}, {7, 52, 50, 90}}, {{-80, 1, 1, true}}, {1, 1}, 20, kHitSound, {}},
        {"a shot that ended itself on one enemy hits the next", {plain, plain}, {{7, 50, 50, 90, true}},
         {{110, 1, 1}, {110, 1, 1}}, {-1}, 20, kHitSound, {}},
        {"a shot dead before the frame still hits", {plain}, {{7, 50, 50, 90, false, true}}, {{110, 1, 1}}, {-1},
         10, kHitSound, {}},
        {"a hit of no damage still scores", {plain}, {{7, 50, 50, 0}}, {{200, 1, 1}}, {1}, 10, kHitSound, {}},
        {"a shot touching the enemy's edge misses", {plain}, {{7, 62, 50, 90}}, {{200, 0, 0}}, {0}, 0, 0, {}},
        {"each enemy takes its own hits", {plain, {100, 50, 200}}, {{7, 50, 50, 90}, {9, 100, 50, 40}},
         {{110, 1, 1}, {160, 2, 1}}, {1, 1}, 20, kHitSound, {{100, 50}}},
    };
    for (const Case& c : cases) {
        ResetScene();
        std::vector<SceneEnemy<1>*> enemies;
        for (const EnemySpec& e : c.enemies) {
            SceneEnemy<1>* enemy = AddEnemy(e.x, e.y, e.hp);
            enemy->armorNormal = e.armorNormal;
            enemy->armorAnchored = e.armorAnchored;
            enemy->hitByNormal = e.hitByNormal;
            enemy->hitByAnchored = e.hitByAnchored;
            enemies.push_back(enemy);
        }
        std::vector<SceneShot*> shots;
        for (const ShotSpec& s : c.shots) {
            SceneShot* shot = AddShot(s.layer, s.x, s.y, s.damage, s.diesOnHit);
            shot->creditDx = s.creditDx;
            shot->creditDy = s.creditDy;
            // Being marked dead does not take a shot out of the hit test, so its 90 damage is
            // still expected. Anchors behave differently: one that has ended is passed over.
            if (s.deadBefore) shot->state = TaskState::Dead;
            shots.push_back(shot);
        }
        // Two different starting values other than zero show that the gain is added to each score,
        // not stored over it or copied from one to the other.
        play().current.score = 1000;
        play().stageScore = 500;
        Step();
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_EQ(enemies[i]->hp, c.after[i].hp) << c.what << ", enemy " << i;
            EXPECT_EQ(enemies[i]->killType, c.after[i].killType) << c.what << ", enemy " << i;
            EXPECT_EQ(enemies[i]->flash, c.after[i].flash) << c.what << ", enemy " << i;
            EXPECT_EQ(enemies[i]->Task::state == TaskState::Dead, c.after[i].dead) << c.what << ", enemy " << i;
            EXPECT_EQ(enemies[i]->destroyedCalls, c.after[i].dead ? 1 : 0) << c.what << ", enemy " << i;
        }
        for (std::size_t i = 0; i < shots.size(); ++i) {
            // These shots have ended and left the scene during the step, so the pointer must not
            // be followed.
            if (c.shotHits[i] < 0) continue;
            EXPECT_EQ(shots[i]->hits, c.shotHits[i]) << c.what << ", shot " << i;
        }
        EXPECT_EQ(play().current.score, 1000 + c.gain) << c.what;
        EXPECT_EQ(play().stageScore, 500 + c.gain) << c.what;
        // Equality on the whole mask also fails when an extra sound is played, not just when one
        // is absent.
        EXPECT_EQ(LastSounds(), c.sounds) << c.what;
        std::vector<std::pair<float, float>> items;
        // The tasks of different layers follow one another in a single chain, so the walk has to
        // stop at the first task of another layer as well as at the end of the chain.
        for (Task* t = tasks().FirstInLayer(ScoreItem::kLayer); t != nullptr && t->layer == ScoreItem::kLayer;
             t = t->next) {
            const auto* item = dynamic_cast<const ScoreItem*>(t);
            ASSERT_NE(item, nullptr) << c.what;
            EXPECT_EQ(item->frame, -1) << c.what << ": made this frame, it waited once where it was made";
            items.emplace_back(item->x, item->y);
        }
        EXPECT_EQ(items, c.items) << c.what;
    }
}

TEST_F(EnemyHits, AHitFlashesForOneFrameAndItsScoreItemStays) {
    SceneEnemy<1>* enemy = AddEnemy(50, 50, 1000);
    // The shot ends on its first hit, so the second step brings no new hit and the flash can be
    // seen falling from 1 to 0.
    AddShot(TaskLayer::AnchoredShot, 50, 50, 90, true);
    Step();
    EXPECT_EQ(enemy->flash, 1) << "2, lowered by the same update";
    EXPECT_EQ(CountOf<ScoreItem>(ScoreItem::kLayer), 1);
    Step();
    EXPECT_EQ(enemy->flash, 0);
    EXPECT_EQ(CountOf<ScoreItem>(ScoreItem::kLayer), 1);
    EXPECT_EQ(enemy->killType, KillType::AnchoredShot) << "the kill type stays";
}

TEST_F(EnemyHits, HitPointsAreReadAfterTheMoveAndTheFirstUpdateSeesFrameZero) {
    SceneEnemy<1>* timedOut = AddEnemy(50, 50, 300);
    timedOut->timeOutFrame = 2;
    SceneShot* shot = AddShot(TaskLayer::Shot, 50, 50, 10);
    SceneEnemy<1>* untouched = AddEnemy(150, 50, 300);
    untouched->timeOutFrame = 2;
    untouched->dyingFrames = 2;
    // Frames 0 and 1 each include the shot's hit, 300 - 2 * 10 = 280. The time-out at frame 2 is
    // still ahead.
    Step(2);
    EXPECT_EQ(timedOut->firstMoveFrame, 0);
    EXPECT_EQ(timedOut->acts, 2);
    EXPECT_EQ(shot->hits, 2);
    EXPECT_EQ(timedOut->hp, 280);
    Step();  // frame 2: the move ends the hit points
    EXPECT_EQ(timedOut->hp, 0);
    EXPECT_EQ(timedOut->acts, 2) << "no attack";
    EXPECT_EQ(shot->hits, 2) << "no hit test";
    EXPECT_EQ(timedOut->destroyedCalls, 1) << "the destruction starts at once";
    EXPECT_EQ(timedOut->frame, 3);
    // The kill type of the earlier hits survives the time-out. An enemy that was hit and then runs
    // out of time is thus told apart from the untouched one, which ends with None.
    EXPECT_EQ(timedOut->killType, KillType::NormalShot);
    EXPECT_EQ(untouched->destroyedCalls, 1);
    EXPECT_EQ(untouched->killType, KillType::None) << "destroyed without a hit by the player";
}

// Anchors attach at most one per enemy and frame, to whichever player
// stands first on layer 12, and do no damage.
TEST_F(EnemyHits, TwoAnchorsOnOneEnemyAttachOneAFrameToTheFirstPlayer) {
    SceneShip* ship = AddShip(96, 120);
    SceneEnemy<1>* enemy = AddEnemy(50, 50, 200);
    enemy->weaponId = 13;
    // Neither anchor ends on a hit, so it is the one-attach limit, not a dead anchor, that leaves
    // the second without a hit in this frame.
    SceneAnchor* first = AddAnchor(48, 50, false);
    SceneAnchor* second = AddAnchor(52, 50, false);
    Step();
    EXPECT_EQ(ship->attaches, 1);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 0) << "the group stops at its first hit";
    EXPECT_EQ(ship->anchors.entries[0].serialId, enemy->serialId);
    EXPECT_EQ(ship->anchors.entries[0].weapon, 13);
    EXPECT_EQ(enemy->hp, 200);
    EXPECT_EQ(enemy->flash, 0);
    EXPECT_EQ(enemy->killType, KillType::None);
    EXPECT_EQ(play().current.score, 0u);
    EXPECT_EQ(LastSounds(), 0u);
    first->state = TaskState::Dead;  // gone in the next pass
    Step();
    EXPECT_EQ(ship->attaches, 2) << "the second is tested again";
    EXPECT_EQ(second->hits, 1);

    ResetScene();
    SceneShip* real = AddShip(96, 120);
    // Added after the real ship but found before it on the layer. Order on the layer decides who
    // gets the attach, so the real ship gets none.
    SceneShip* decoy = AddShip(90, 120, 1, true);
    AddEnemy(50, 50, 200);
    AddAnchor(50, 50);
    Step();
    EXPECT_EQ(decoy->attaches, 1) << "the decoy stands first";
    EXPECT_EQ(real->attaches, 0);
}

// Two enemies side by side: anchor A touches both, B only the second.
TEST_F(EnemyHits, AnAnchorThatEndedOnOneEnemyIsPassedOverByTheNext) {
    struct Case {
        const char* what;
        bool ship, aEnds, anchorable;
        std::int32_t attaches, lastAttached, bHits;
    };
    // The enemies stand at x 50 and 62. Anchor A at 56 is 6 pixels from both, and B at 66 is 4
    // from the second but 16 from the first. If A is still alive it takes the second enemy too,
    // and the group stops before B is tested.
    const Case cases[] = {
        {"A ends on the first: B attaches the second", true, true, true, 2, 1, 1},
        {"A stays: A attaches both", true, false, true, 2, 1, 0},
        {"no player: the anchors still get their hits", false, true, true, 0, -1, 1},
        {"not anchorable: no anchor is tested", true, true, false, 0, -1, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneShip* ship = c.ship ? AddShip(96, 120) : nullptr;
        for (float x : {50.0f, 62.0f}) {
            AddEnemy(x, 50, 200)->anchorable = c.anchorable ? 1 : 0;
        }
        AddAnchor(56, 50, c.aEnds);
        SceneAnchor* b = AddAnchor(66, 50, false);
        Step();
        EXPECT_EQ(ship != nullptr ? ship->attaches : 0, c.attaches) << c.what;
        EXPECT_EQ(ship != nullptr ? ship->lastAttached : -1, c.lastAttached) << c.what;
        EXPECT_EQ(b->hits, c.bHits) << c.what;
    }
}

// The ship fires and throws by the bytes the replay player hands the game:
// button 1 on frame 0, button 3 on frame 8, a press of button 2 on frames
// 20 and 21. Shots fly up 8 pixels a frame from y 112 and touch the enemy's
// 16 x 16 box at y 48, 40 and 32; the anchor flies 6 a frame and touches it
// at 46, 40 and 34.
TEST_F(EnemyHits, AShipFlownByReplayedInputHitsAnEnemyOnExactFrames) {
    // One byte is used up per frame, so 40 bytes cover the 40 steps below and the replay index
    // ends at 40.
    std::vector<std::uint8_t> bytes(40, 0);
    bytes[0] = InputBits::Button1;
    bytes[8] = InputBits::Button3;
    bytes[20] = bytes[21] = InputBits::Button2;
    Input(bytes);
    SceneShip* ship = AddShip(96, 120);
    SceneEnemy<1>* enemy = AddEnemy(96, 40, 10000);
    std::vector<int> hitFrames, itemFrames;
    std::vector<std::pair<float, float>> items;
    for (int f = 0; f < 40; ++f) {
        Step();
        // Just the hit bit is examined here, so other sounds in the same frame do not disturb the
        // list.
        if ((LastSounds() & kHitSound) != 0) hitFrames.push_back(f);
        // The items made this frame: they waited once, where they were made.
        for (Task* t = tasks().FirstInLayer(ScoreItem::kLayer); t != nullptr && t->layer == ScoreItem::kLayer;
             t = t->next) {
            const auto* item = static_cast<GameObject*>(t);
            // Items stay in the layer after the frame that made them. A frame of -1 marks the new
            // ones, which keeps an item from being collected twice.
            if (item->frame != -1) continue;
            items.emplace_back(item->x, item->y);
            itemFrames.push_back(f);
        }
        // Three frames with two shots each make six hits of 90. The kill type is checked now
        // because the layer-9 shots change it from frame 17 on.
        if (f == 11) {
            EXPECT_EQ(enemy->hp, 10000 - 6 * 90);
            EXPECT_EQ(enemy->killType, KillType::NormalShot);
        }
    }
    // Both volleys first touch nine frames after their button: 0 to 9 and 8 to 17. Each then
    // overlaps the enemy for three frames.
    EXPECT_EQ(hitFrames, (std::vector<int>{9, 10, 11, 17, 18, 19}));
    EXPECT_EQ(itemFrames, (std::vector<int>{17, 17, 18, 18, 19, 19}));
    // Created at the front of layer 6: the second shot's item stands first.
    const std::vector<std::pair<float, float>> expected = {{100, 48}, {92, 48}, {100, 40},
                                                           {92, 40},  {100, 32}, {92, 32}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(enemy->hp, 10000 - 12 * 90);
    EXPECT_EQ(enemy->killType, KillType::AnchoredShot);
    // Twelve hits at ten points. The three anchor attaches add nothing.
    EXPECT_EQ(play().current.score, 120u);
    EXPECT_EQ(play().stageScore, 120u);
    EXPECT_EQ(ship->attaches, 3) << "frames 33, 34 and 35";
    EXPECT_EQ(ship->anchors.LastIndex(), 0) << "the same enemy once";
    EXPECT_EQ(gs.replayPlayer.index, 40);
}

}  // namespace
