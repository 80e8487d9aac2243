// What a destroyed enemy pays, through GameState::UpdateFrame with the scene
// enemy that calls the rewards as the enemy classes do: the kill score and
// the multiplier by kill type, the bullets turned into score when the enemy
// was anchored, the drop table with its scatter, and the death effects with
// the medal and the revenge bullets under their conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/GameIds.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/BulletFans.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/ExplosionSpawners.h"
#include "play/Item.h"
#include "play/MedalItem.h"
#include "play/ObjectLookups.h"
#include "play/ScoreEffects.h"
#include "play/ScoreItem.h"

namespace {

// The default place of the enemy under test. Its height of 40 is the base for the ship positions
// in the revenge cases: a ship at y 71 is 31 away, one at 72.5 is 32.5 away.
constexpr float kEnemyX = 96.0f;
constexpr float kEnemyY = 40.0f;
// A shot's hit pays this by itself, whatever the kill then pays. Kill type 0 has no shot, so
// expectations for it must leave this out.
constexpr std::uint32_t kHitScore = 10;

// Each test builds a scene, kills one enemy through Kill and reads the layers right after that
// frame. Tests that loop over cases call ResetScene first, so that tasks and play values of one
// case don't reach the next.
class KillRewards : public PlaySceneFixture {
public:
    // Gives a reference into the config, not into the play state. The tests read the counter
    // before the kill and compare the difference, so they don't rely on a reset to clear it.
    std::uint32_t& Report(int counter) { return gs.config.battleReport[counter]; }

    // A still enemy that pays the rewards with the points and drop count,
    // at the back of layer 2.
    SceneEnemy<1>* AddRewardEnemy(std::int32_t points, std::int32_t drops = 0, float x = kEnemyX,
                                  float y = kEnemyY) {
        SceneEnemy<1>* enemy = AddEnemy(x, y, 1);
        enemy->killPoints = points;
        enemy->dropCount = drops;
        enemy->hurtsPlayer = 0;
        return enemy;
    }
    // Destroys the enemy in the next frame: kill type 0 by its own move, 1
    // by a layer-7 shot, 2 by a layer-9 shot.
    void Kill(SceneEnemy<1>* enemy, std::int32_t killType) {
        // Moving the time-out to the enemy's present frame makes it expire in its own next update,
        // without a shot and therefore without the hit's score or the hit's item.
        if (killType == KillType::None) {
            enemy->timeOutFrame = enemy->frame;
        } else {
            // The shot is put on the enemy's own position, so it hits in the very frame that Step
            // runs below. The layer alone decides between kill types 1 and 2.
            AddShot(killType == KillType::NormalShot ? TaskLayer::Shot : TaskLayer::AnchoredShot, enemy->x, enemy->y,
                    90, true);
        }
        // Exactly one frame runs here. Expectations about popup frames, positions and paid scores
        // count from this step, so a second one would shift them all.
        Step();
    }
    // Returns the tasks of the layer in list order. The cast also accepts derived classes, so
    // asking for ItemBase yields score items, energy items and medals together.
    template <class T>
    std::vector<T*> All(int layer) const {
        std::vector<T*> found;
        // The task list runs on from one layer into the next, so the layer must be checked at each
        // step as well as the end of the list.
        for (Task* t = gs.tasks.FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            if (T* x = dynamic_cast<T*>(t)) found.push_back(x);
        }
        return found;
    }
};

// ---- the kill score and the multiplier --------------------------------------

TEST_F(KillRewards, TheGainAndTheMultiplierFollowTheKillTypeAndTheAnchorList) {
    // Where the enemy stands in the ship's anchor list. The last entry is the one in use: a kill
    // of that enemy pays but leaves the multiplier, while an earlier entry still lets it rise.
    enum class Anchor { None, Last, NotLast };
    enum class Ship { Real, DecoyOnly, None };
    struct Case {
        const char* what;
        std::int32_t killType;
        std::int8_t multiplier;
        Anchor anchor;
        Ship ship;
        // Each medal adds 10 to the enemy's points before the multiplier is applied, so 3 medals
        // turn 100 points into 130.
        std::uint32_t medal;
        std::uint32_t scoreBefore;
        std::int8_t multiplierAfter;
        std::uint32_t gain;       // of the kill, besides the hit's 10
        std::int8_t shown;        // the "x" popup's number; 0 none
        bool achievement;
    };
    // The gain is (points + 10 * medals) * (multiplier + 1), with the multiplier taken after the
    // raise. From 5, a raising kill goes to 6 and pays 100 * 7 = 700, while one that doesn't raise
    // pays 100 * 6 = 600. The popup of kill type 2 shows that same factor. At 126 the raise stops,
    // and (100 + 20) * 127 is paid.
    const Case cases[] = {
        {"kill type 0 pays nothing", 0, 5, Anchor::None, Ship::Real, 3, 0, 5, 0, 0, false},
        {"kill type 1 pays, never raises", 1, 5, Anchor::None, Ship::Real, 3, 0, 5, (100 + 30) * 6, 0, false},
        {"kill type 1 at 0 shows no popup", 1, 0, Anchor::None, Ship::Real, 0, 0, 0, 100, 0, false},
        {"0 to 1 shows x2 and pays double", 2, 0, Anchor::None, Ship::Real, 0, 0, 1, 200, 2, false},
        {"126 stays and pays x127", 2, 126, Anchor::None, Ship::Real, 2, 0, 126, 120 * 127, 127, true},
        {"the enemy in use pays but does not raise", 2, 5, Anchor::Last, Ship::Real, 0, 0, 5, 600, 6, false},
        {"an anchored enemy not in use raises", 2, 5, Anchor::NotLast, Ship::Real, 0, 0, 6, 700, 7, false},
        {"99 to 100 sets the achievement", 2, 99, Anchor::None, Ship::Real, 0, 0, 100, 100 * 101, 101, true},
        {"without a ship nothing raises", 2, 5, Anchor::None, Ship::None, 0, 0, 5, 600, 6, false},
        {"a decoy is no ship", 2, 5, Anchor::None, Ship::DecoyOnly, 0, 0, 5, 600, 6, false},
        {"the score wraps at 32 bits", 2, 0, Anchor::None, Ship::Real, 0, 0xFFFFFF00u, 1, 200, 2, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        // Cleared for every case, because the case at 126 sets the flag and the next one expects
        // it to be 0.
        gs.config.achievements[AchievementId::MultiplierOver100] = 0;
        // The pointer is null for Ship::None. The anchor block below uses it unchecked, so a case
        // with an anchor must also have a ship, as the present ones do.
        SceneShip* ship = c.ship == Ship::None ? nullptr : AddShip(96.0f, 130.0f, c.ship == Ship::DecoyOnly ? 1 : 0);
        SceneEnemy<1>* enemy = AddRewardEnemy(100);
        if (c.anchor != Anchor::None) {
            ship->anchors.Add(enemy->serialId, enemy->x, enemy->y, 0);
            // A second entry with another serial id takes the last place, which leaves the enemy
            // anchored but no longer the one in use.
            if (c.anchor == Anchor::NotLast) ship->anchors.Add(enemy->serialId + 100, 0.0f, 0.0f, 0);
        }
        play().multiplier = c.multiplier;
        play().current.medal = c.medal;
        play().current.score = c.scoreBefore;
        const std::uint32_t destroyed = Report(BattleReportCounters::EnemiesDestroyed);
        Kill(enemy, c.killType);
        // Kept apart from the gain because the multiplier doesn't touch it: at multiplier 5 the
        // hit still pays 10, not 60.
        const std::uint32_t hit = c.killType != 0 ? kHitScore : 0;
        EXPECT_EQ(play().multiplier, c.multiplierAfter) << c.what;
        EXPECT_EQ(play().current.score, c.scoreBefore + c.gain + hit) << c.what;
        // The stage score is not given the case's starting score, so it shows the kill and the hit
        // alone.
        EXPECT_EQ(play().stageScore, c.gain + hit) << c.what;
        EXPECT_EQ(Report(BattleReportCounters::EnemiesDestroyed), destroyed + 1) << c.what;
        EXPECT_EQ(gs.config.achievements[AchievementId::MultiplierOver100], c.achievement ? 1 : 0) << c.what;
        const std::vector<MagniFontEffect*> popups = All<MagniFontEffect>(TaskLayer::Effect);
        // This must stop the test on a wrong count, since the lines below index the first popup.
        ASSERT_EQ(popups.size(), c.shown != 0 ? 1u : 0u) << c.what;
        if (c.shown != 0) {
            EXPECT_EQ(popups[0]->number, c.shown) << c.what;
            EXPECT_EQ(popups[0]->x, kEnemyX) << c.what;
            EXPECT_EQ(popups[0]->y, kEnemyY) << c.what;
        }
    }
}

// Playback changes only the statistics. The score must stay the same in both runs, or a replay
// would drift away from the game it recorded.
TEST_F(KillRewards, WatchingAReplayLeavesTheEnemiesDestroyedCounterButPaysAsEver) {
    for (std::uint8_t playback : {0, 1}) {
        ResetScene();
        play().replayPlayback = playback;
        AddShip(96.0f, 130.0f);
        const std::uint32_t destroyed = Report(BattleReportCounters::EnemiesDestroyed);
        Kill(AddRewardEnemy(100), KillType::AnchoredShot);
        // The unary plus turns the 8-bit value into an int; streamed as it is, it would print as a
        // character.
        EXPECT_EQ(Report(BattleReportCounters::EnemiesDestroyed), destroyed + (playback != 0 ? 0 : 1)) << +playback;
        // The multiplier goes from 0 to 1 before paying, so 100 points give 100 * 2 = 200, plus
        // the hit.
        EXPECT_EQ(play().current.score, 200u + kHitScore) << +playback;
        EXPECT_EQ(play().multiplier, 1) << +playback;
    }
}

// ---- bullets into score -----------------------------------------------------

TEST_F(KillRewards, AnAnchoredEnemysDeathTurnsTheLiveBulletsIntoPopupsWorthLessAndLessAndPayingLastFirst) {
    // The values and starts hold one entry per live bullet, not per bullet, so a case with a dead
    // one has lists one shorter than its bullet count.
    struct Case {
        const char* what;
        int bullets;
        int deadAt;  // index of a bullet already dead, -1 none
        std::uint32_t crystal;
        std::uint16_t energy;
        std::uint8_t playback;
        std::vector<std::int32_t> values;  // in layer order
        std::vector<std::int32_t> starts;
        std::uint8_t drops;
    };
    // Let k be the bullet count less the popups already made. A popup is worth 10 * k, plus the
    // crystals' share, and starts at frame -(k / 3) in whole numbers. With 12 bullets the first
    // has k = 12: 120 points and a start at -4; the last has k = 1: 10 points and a start at 0.
    // The crystals raise the value but not the wait: with 4 bullets the first start is -1 even
    // when its value is 60.
    const Case cases[] = {
        {"12 bullets", 12, -1, 0, 256, 0, {120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         {-4, -3, -3, -3, -2, -2, -2, -1, -1, -1, 0, 0}, 1},
        {"no bullets", 0, -1, 0, 256, 0, {}, {}, 1},
        {"250 crystals add 2 to the count", 4, -1, 250, 256, 0, {60, 50, 40, 30}, {-1, -1, 0, 0}, 1},
        {"no energy: no score items", 3, -1, 0, 0, 0, {30, 20, 10}, {-1, 0, 0}, 0},
        {"a dead bullet counts but is skipped", 4, 1, 0, 256, 0, {40, 30, 20}, {-1, -1, 0}, 1},
        {"a replay leaves the counter", 2, -1, 0, 256, 1, {20, 10}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneShip* ship = AddShip(96.0f, 130.0f);
        SceneEnemy<1>* enemy = AddRewardEnemy(0);
        // As the only entry this is the anchor in use, the condition for turning the bullets into
        // score.
        ship->anchors.Add(enemy->serialId, enemy->x, enemy->y, 0);
        play().current.crystal = c.crystal;
        play().current.energy = c.energy;
        play().replayPlayback = c.playback;
        // The positions are noted now, because the bullets are gone after the kill and their
        // pointers can't be read any more.
        std::vector<float> bulletX;
        for (int i = 0; i < c.bullets; ++i) {
            Bullet* bullet = AddBullet(10.0f + 12.0f * static_cast<float>(i), 20.0f, 30.0f, 0.5f);
            bulletX.push_back(bullet->x);
            // The bullet stays in its layer until a frame removes it, so it is still there to be
            // counted when the enemy dies. It makes no popup and takes no step of the values: 4
            // bullets with one dead give 40, 30, 20.
            if (i == c.deadAt) bullet->state = TaskState::Dead;
        }
        const std::uint32_t cancelled = Report(BattleReportCounters::CancelledBullets);
        Kill(enemy, KillType::AnchoredShot);
        EXPECT_EQ(CountOf<Bullet>(TaskLayer::EnemyBullet), 0) << c.what << ": all erased";

        // The counter takes the dead bullet too: 4 are added in that case, though only 3 popups
        // appear.
        EXPECT_EQ(Report(BattleReportCounters::CancelledBullets),
                  cancelled + (c.playback != 0 ? 0u : static_cast<std::uint32_t>(c.bullets)))
            << c.what;
        const std::vector<ScoreEffect*> popups = All<ScoreEffect>(TaskLayer::ScoreText);
        ASSERT_EQ(popups.size(), c.values.size()) << c.what;
        EXPECT_EQ(CountOf<ScoreItemCreateEffect>(TaskLayer::Effect), static_cast<int>(c.values.size())) << c.what;
        // Counts popups while i counts bullets. The two part at a dead bullet, so values and
        // starts go by p and the old positions by i.
        std::size_t p = 0;
        for (int i = 0; i < c.bullets; ++i) {
            if (i == c.deadAt) continue;
            const ScoreEffect& popup = *popups[p];
            EXPECT_EQ(popup.value, c.values[p]) << c.what << " popup " << p;
            // The popup was updated once in the frame of the kill.
            EXPECT_EQ(popup.frame, c.starts[p] + 1) << c.what << " popup " << p;
            EXPECT_EQ(popup.dropsScoreItem, c.drops) << c.what;
            const Velocity v = VelocityFromAngle(30.0f, 0.5f);
            // A popup takes over its bullet's velocity but stands still while its frame is
            // negative. One that starts at 0 has already moved by the full velocity and was slowed
            // to 0.95 of it afterwards, so the position uses the unslowed value.
            const bool moved = c.starts[p] == 0;
            EXPECT_EQ(popup.x, bulletX[static_cast<std::size_t>(i)] + (moved ? v.vx : 0.0f)) << c.what << " popup " << p;
            EXPECT_EQ(popup.vx, moved ? v.vx * 0.95f : v.vx) << c.what << " popup " << p;
            ++p;
        }
    }
}

// With no kill points and no medals, the score shows only the hit and the popups. Their values sum
// to 10 + 20 + ... + 120 = 780.
TEST_F(KillRewards, TheCancelledBulletsPayTwoThenThreeAFrameFromTheLastOnAndLeaveTheirScoreItems) {
    SceneShip* ship = AddShip(96.0f, 130.0f);
    SceneEnemy<1>* enemy = AddRewardEnemy(0);
    ship->anchors.Add(enemy->serialId, enemy->x, enemy->y, 0);
    for (int i = 0; i < 12; ++i) AddBullet(10.0f + 12.0f * static_cast<float>(i), 20.0f);
    std::vector<std::uint32_t> paid;
    std::uint32_t before = play().current.score;
    for (int f = 0; f < 6; ++f) {
        // Kill runs a frame of its own, so it stands in for Step here and each pass of the loop is
        // one frame.
        if (f == 0) {
            Kill(enemy, KillType::AnchoredShot);
        } else {
            Step();
        }
        paid.push_back(play().current.score - before);
        before = play().current.score;
    }
    // The kill frame: the hit and the last two bullets (20 and 10).
    EXPECT_EQ(paid, (std::vector<std::uint32_t>{kHitScore + 30, 120, 210, 300, 120, 0}));
    // The sum of the frames above without the hit: 30 + 120 + 210 + 300 + 120 = 780. No popup may
    // pay twice or be lost.
    EXPECT_EQ(play().stageScore, kHitScore + 780);
    // Each popup leaves its score item 16 frames after it paid; the kill's
    // anchored hit left one at once.
    Step(10);
    // Counting the kill frame as 0, the loop ended at frame 5 and this is frame 15, one short of
    // the first popups' 16. Only the hit's own item is there.
    EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), 1);
    Step();
    EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), 3) << "the two popups that paid first";
    Step(4);
    // Frames 17 to 20 bring 3, 3, 3 and 1 more items, following the order of the payments: 3 + 10
    // = 13.
    EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), 13);
}

// ---- the drop table ---------------------------------------------------------

TEST_F(KillRewards, TheDropsFollowTheTableAndScatterByTheHashOfTheirPositions) {
    struct Case {
        const char* what;
        std::int32_t killType;
        std::uint16_t rank;
        std::uint16_t energy;
        std::int32_t n;
        int scoreItems;
        int energyItems;
    };
    // The divisions are in whole numbers: rank 7 gives 7 / 4 = 1 but 7 / 8 = 0. Energy 512 counts
    // as full and 511 does not. Kill type 2 gives score items even at energy 100. A count of -10
    // with rank 7 comes to -3, which makes nothing.
    const Case cases[] = {
        {"kill type 2: n + rank score items", 2, 7, 100, 2, 9, 0},
        {"kill type 1, full: n + rank / 4 score items", 1, 7, 512, 0, 1, 0},
        {"kill type 1, not full: n + rank / 8 energy items", 1, 7, 511, 0, 0, 0},
        {"kill type 1, not full, rank 8", 1, 8, 100, 1, 0, 2},
        {"kill type 0 drops nothing", 0, 7, 512, 5, 0, 0},
        {"a count below 1 drops nothing", 2, 7, 512, -10, 0, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.rank = c.rank;
        play().current.energy = c.energy;
        // The two coordinates differ, so an offset hashed from the wrong one would not match.
        const float x = 50.25f, y = 60.5f;
        // No ship: the drops do not home in and stay where they were made.
        Kill(AddRewardEnemy(0, c.n, x, y), c.killType);
        // An anchored hit leaves a score item of its own, made before the
        // drops.
        const int hitItem = c.killType == 2 ? 1 : 0;
        const int items = c.scoreItems + c.energyItems;
        EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), c.scoreItems + hitItem) << c.what;
        EXPECT_EQ(CountOf<Item>(TaskLayer::Item), c.energyItems) << c.what;
        // Each at the front of layer 6: the last one made stands first.
        std::vector<ItemBase*> made;
        for (ItemBase* item : All<ItemBase>(TaskLayer::Item)) {
            // Kill type 2 also leaves a medal in this layer. It is no part of the table and would
            // upset the indices below.
            if (dynamic_cast<MedalItem*>(item) == nullptr) made.push_back(item);
        }
        ASSERT_EQ(static_cast<int>(made.size()), items + hitItem) << c.what;
        for (int i = 0; i < items; ++i) {
            // New items go to the front, so drop 0 lies deepest among the drops. With 9 drops it
            // is at index 8, and the hit's older item stays at index 9, out of the loop's reach.
            const ItemBase& item = *made[static_cast<std::size_t>(items - 1 - i)];
            const float fi = static_cast<float>(i);
            // The seed is the drop's index plus the coordinate, so each drop gets its own offset
            // and a replay gets the same one. A hash value of 0.5 would leave the item right at x.
            // The comparison is exact, so the expression must keep this form.
            EXPECT_EQ(item.x, x + 32.0f * RandomFloatFromSeed(fi + x) - 16.0f) << c.what << " item " << i;
            EXPECT_EQ(item.y, y + 32.0f * RandomFloatFromSeed(fi + y) - 16.0f) << c.what << " item " << i;
        }
    }
}

TEST_F(KillRewards, TheDropsLandAlikeWhateverThePresentationGeneratorDid) {
    std::vector<std::pair<float, float>> runs[2];
    for (int run = 0; run < 2; ++run) {
        ResetScene();
        // The first run draws nothing and the second draws 37 numbers. This comes after the reset,
        // so the reset can't undo the difference.
        for (int i = 0; i < run * 37; ++i) RandomU32();
        // For kill type 2 the rank is added whole to the drop count: 4 + 3 = 7 drops.
        play().current.rank = 3;
        Kill(AddRewardEnemy(0, 4, 70.75f, 33.0f), KillType::AnchoredShot);
        for (ItemBase* item : All<ItemBase>(TaskLayer::Item)) runs[run].emplace_back(item->x, item->y);
    }
    EXPECT_EQ(runs[0].size(), 9u);  // 7 drops, the hit's score item and the medal
    // The lists keep the layer's order and include the medal and the hit's item, so both of these
    // must land alike too.
    EXPECT_EQ(runs[0], runs[1]);
}

// ---- the death effects, the medal and the revenge ---------------------------

TEST_F(KillRewards, TheDeathEffectsComeInTheirOrderAndTheBlastCarriesOnWithTheEnemy) {
    SceneEnemyBase* enemy = playscene::AddCurveEnemy(tasks(), 80.0f, 50.0f, 30.0f, 2.0f, 0, 0, 0.0f, 1);
    enemy->killPoints = 0;
    // The enemy expires in its first update, so the kill is of type 0 and no shot adds effects of
    // its own to the layer.
    enemy->timeOutFrame = 0;
    Step();
    std::vector<const char*> order;
    for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
         t = t->next) {
        // Tasks of other types are passed over, so only the order of these five is fixed. A second
        // one of the same type would still show as an extra entry.
        if (dynamic_cast<BrokenPiecesParticle*>(t)) order.push_back("BrokenPiecesParticle");
        else if (dynamic_cast<ExplosionParticle*>(t)) order.push_back("ExplosionParticle");
        else if (dynamic_cast<VuruvozExplosion*>(t)) order.push_back("VuruvozExplosion");
        else if (dynamic_cast<BrokenPieces*>(t)) order.push_back("BrokenPieces");
        else if (dynamic_cast<ExplosionEffect*>(t)) order.push_back("ExplosionEffect");
    }
    const std::vector<std::string> expected = {"BrokenPiecesParticle", "ExplosionParticle", "VuruvozExplosion",
                                               "BrokenPieces", "ExplosionEffect"};
    // Turned into strings first, because comparing the char pointers would compare addresses
    // instead of the names.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), expected);
    const ExplosionEffect* blast = FirstOf<ExplosionEffect>(TaskLayer::Effect);
    ASSERT_NE(blast, nullptr);
    // The enemy was made with the angle 30. Getting it back from the velocity's components goes
    // through rounding, hence the tolerance.
    EXPECT_NEAR(Atan2Deg(blast->vy, blast->vx), 30.0f, 1e-3f);
    // Kill type 0 below Extra: no medal.
    EXPECT_EQ(CountOf<MedalItem>(TaskLayer::Item), 0);

    // At 640 tasks the two particle tasks are left out.
    ResetScene();
    // Filled before the enemy and its effects are added, so the limit has been reached when the
    // kill asks for them.
    FillTasksTo(640);
    Kill(AddRewardEnemy(0), KillType::None);
    EXPECT_EQ(CountOf<ExplosionParticle>(TaskLayer::Effect), 0);
    EXPECT_EQ(CountOf<BrokenPiecesParticle>(TaskLayer::Effect), 0);
    EXPECT_EQ(CountOf<VuruvozExplosion>(TaskLayer::Effect), 1);
    EXPECT_EQ(CountOf<ExplosionEffect>(TaskLayer::Effect), 1);
}

TEST_F(KillRewards, TheMedalIsTheBigOneWhenTheLowSevenBitsOfItsCounterAreSet) {
    struct Case {
        std::int16_t counter;
        bool big;
    };
    // The test is on bits, not on multiples of 127: 255 is 0xFF, 383 is 0x17F and -1 has every bit
    // set, so all end in seven ones. 126 and 254 lack the lowest bit, and 128 has none of the
    // seven.
    const Case cases[] = {{127, true}, {255, true}, {383, true}, {-1, true},
                          {0, false},  {126, false}, {128, false}, {254, false}};
    for (const Case& c : cases) {
        ResetScene();
        play().current.bigMedalCounter = c.counter;
        // There is no ship in this scene, so the kill leaves the multiplier at 9 and the medal
        // must carry that number.
        play().multiplier = 9;
        Kill(AddRewardEnemy(0), KillType::AnchoredShot);
        EXPECT_EQ(CountOf<ExMedalItem>(TaskLayer::Item), c.big ? 1 : 0) << c.counter;
        EXPECT_EQ(CountOf<MedalItem>(TaskLayer::Item), c.big ? 0 : 1) << c.counter;
        if (const MedalItem* medal = FirstOf<MedalItem>(TaskLayer::Item)) {
            EXPECT_EQ(medal->level, 9) << "the multiplier at the kill, before any raise";
        }
    }
}

TEST_F(KillRewards, RevengeBulletsComeOnlyUnderTheirConditions) {
    struct Case {
        const char* what;
        std::uint8_t difficulty;
        std::uint8_t mode;
        std::int32_t killType;
        std::uint8_t fireLevel;
        bool ship;
        float shipX, shipY;
        bool medal;
        int volleyBullets;  // speed 1 and up
        int shipTypeBullets;  // below speed 1
    };
    // The enemy's fire level is the number of volleys, each of five bullets, or seven on Extra.
    // The Bomb and Device ships' own revenge has 3 * level + 4 bullets, thus 4, 7 and 10 for
    // levels 0 to 2, and needs neither a volley nor a difficulty above Easy. The ship at (60, 20)
    // is about 41 away, so there it is the height and not the distance that stops the volleys.
    const Case cases[] = {
        {"Normal, two volleys of five", 1, 0, 2, 2, true, 96, 120, true, 10, 0},
        {"Easy: the medal only", 0, 0, 2, 2, true, 96, 120, true, 0, 0},
        {"Hard: one volley of five", 2, 0, 2, 1, true, 96, 120, true, 5, 0},
        {"Extra: kill type 0 still pays a medal and seven", 3, 0, 0, 1, true, 96, 120, true, 7, 0},
        {"kill type 1: nothing", 1, 0, 1, 2, true, 96, 120, false, 0, 0},
        {"kill type 0 below Extra: nothing", 2, 0, 0, 2, true, 96, 120, false, 0, 0},
        {"the ship within 32", 1, 0, 2, 2, true, 96, 71, true, 0, 0},
        {"the ship just past 32", 1, 0, 2, 2, true, 96, 72.5f, true, 10, 0},
        {"the ship above", 1, 0, 2, 2, true, 60, 20, true, 0, 0},
        {"no ship", 1, 0, 2, 2, false, 0, 0, true, 0, 0},
        {"fire level 0: no volley", 1, 0, 2, 0, true, 96, 120, true, 0, 0},
        {"Bomb ship, kill type 0: its own revenge", 1, 1, 0, 2, true, 96, 120, false, 0, 10},
        {"Device ship, kill type 2: both", 1, 3, 2, 1, true, 96, 120, true, 5, 7},
        {"Bomb ship on Easy: its own revenge still", 0, 1, 2, 0, true, 96, 120, true, 0, 4},
        {"Bomb ship within 32: nothing", 1, 1, 0, 2, true, 96, 60, false, 0, 0},
        {"Fixed ship: no revenge of its own", 1, 4, 0, 2, true, 96, 120, false, 0, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        // Two fields share this name: the one in the play state is the difficulty, the enemy's own
        // one below is its fire level.
        play().level = c.difficulty;
        play().mode = c.mode;
        if (c.ship) AddShip(c.shipX, c.shipY);
        SceneEnemy<1>* enemy = AddRewardEnemy(0);
        enemy->level = c.fireLevel;
        Kill(enemy, c.killType);
        // The speed tells the two sorts apart. Volleys start at 1, while the ship's own revenge
        // runs from 0.5 to 0.5 + 9 * 0.03125 = 0.78 at rank 0. The limit is 0.99 instead of 1
        // because the speed is worked out again from rounded components.
        int volleys = 0, own = 0;
        for (Bullet* b : All<Bullet>(TaskLayer::EnemyBullet)) {
            auto* r = dynamic_cast<ReverseBullet*>(b);
            // The cast result is used right below, so a bullet of another class must end the test
            // here.
            ASSERT_NE(r, nullptr) << c.what;
            EXPECT_EQ(r->type, 8) << c.what;
            EXPECT_EQ(r->ownerSerialId, -1) << c.what;
            EXPECT_EQ(r->bounces, 1) << c.what;
            (SqrtF(r->vx * r->vx + r->vy * r->vy) >= 0.99f ? volleys : own) += 1;
        }
        EXPECT_EQ(volleys, c.volleyBullets) << c.what;
        EXPECT_EQ(own, c.shipTypeBullets) << c.what;
        EXPECT_EQ(CountOf<MedalItem>(TaskLayer::Item), c.medal ? 1 : 0) << c.what;
    }
}

TEST_F(KillRewards, TheRevengeAimsOffTheTopEdgeAtTheSpeedsOfItsVolleysAndScatter) {
    play().level = GameLevel::Hard;
    play().mode = PlayerMode::Device;
    // The rank speeds up the bullets, and for this kill type it also adds 64 score items, which
    // lie in another layer and don't disturb the comparison.
    play().current.rank = 64;
    AddShip(120.0f, 110.0f);
    SceneEnemy<1>* enemy = AddRewardEnemy(0);
    enemy->level = 2;
    Kill(enemy, KillType::AnchoredShot);

    const float aim = MirrorAimAngle(120.0f, 110.0f, kEnemyX, kEnemyY);
    // Rank 64 gives 1 + 64 * 0.01171875 = 1.75, a factor on the speeds of both sorts of bullets.
    const float rank = 1.0f + 64.0f * 0.01171875f;
    std::vector<std::pair<float, float>> expected;
    for (int i = 0; i < 2; ++i) {
        // The second volley is slightly faster: 1.75 for the first and 1.03125 * 1.75 = 1.8046875
        // for the second, both with the same angles.
        const float speed = (1.0f + static_cast<float>(i) * 0.03125f) * rank;
        // Five bullets 10 degrees apart, centred on the aim, run from aim - 20 to aim + 20.
        const float first = aim - 2.0f * 10.0f;
        for (int k = 0; k < 5; ++k) {
            const Velocity v = VelocityFromAngle(first + static_cast<float>(k) * 10.0f, speed);
            expected.emplace_back(v.vx, v.vy);
        }
    }
    // Fire level 2 gives 2 * 3 + 4 = 10 bullets. Their angles scatter around the aim by the same
    // hash as the drops, here seeded with the index plus the aim, and each is a little faster than
    // the one before: 0.875 for the first, about 1.37 for the last.
    for (int i = 0; i < 2 * 3 + 4; ++i) {
        const float fi = static_cast<float>(i);
        const Velocity v = VelocityFromAngle(aim + 32.0f * RandomFloatFromSeed(fi + aim) - 16.0f,
                                             (0.5f + fi * 0.03125f) * rank);
        expected.emplace_back(v.vx, v.vy);
    }
    std::vector<std::pair<float, float>> made;
    for (Bullet* b : All<Bullet>(TaskLayer::EnemyBullet)) made.emplace_back(b->vx, b->vy);
    // Sorting both lists takes the order of creation out of the comparison. The floats are still
    // compared exactly, so the formulas above must be evaluated in the same form as in the game.
    std::sort(expected.begin(), expected.end());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, expected);
}

}  // namespace
