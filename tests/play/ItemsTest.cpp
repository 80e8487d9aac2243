// The items through GameState::UpdateFrame and the ship's collision step:
// their start, wait, fall and homing, the grid under them, their blinking,
// the rewards and counters of a collection (also while a replay is
// watched), the lost medals, and the effects and texts they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Random.h"
#include "play/Item.h"
#include "play/ItemEffects.h"
#include "play/MedalItem.h"
#include "play/ScoreItem.h"

namespace {

// Sets up items in a scene, steps the whole game or calls one item directly, and compares the item
// with the stage record, the battle report and the effects left behind. An item counts frames from
// its creation, and that counter decides when it starts to move, when it may home, when it reads
// the grid and how much energy it gives. Blinking goes instead by the play time in the battle
// report, which the drawing tests set by hand. A collection is reached either by placing a ship on
// the item and stepping, or by calling Collect, where no ship is needed.
constexpr std::uint32_t kMedalSound = 1u << SoundEffectId::Medal;

class Items : public PlaySceneFixture {
public:
    // Returns a reference, so tests can set a counter as well as read it.
    std::uint32_t& Report(int counter) { return gs.config.battleReport[counter]; }
    std::uint32_t& PlayTime() { return Report(BattleReportCounters::PlayTime); }
    template <class T, class... Args>
    T* Add(Args... args) {
        // The arguments are passed on with the types they were written with, hence the float
        // literals and std::int8_t{0} at the calls.
        return tasks().CreateBack<T>(ItemBase::kLayer, args...);
    }
};

TEST_F(Items, EnergyAndScoreItemsStartUpwardByTheHashOfTheirPositionAndMedalsAtMinusOne) {
    const float x = 10.5f, y = 20.25f;
    const Item item(x, y);
    // The seeds are x + y = 30.75 for the sideways speed and x - y = -9.75 for the upward one.
    // Both are exact in binary, so the expected values can be compared with EXPECT_EQ.
    EXPECT_EQ(item.vx, (RandomFloatFromSeed(30.75f) - 0.5f) * 0.5f);
    EXPECT_EQ(item.vy, RandomFloatFromSeed(-9.75f) * 2.0f - 3.0f);
    EXPECT_EQ(item.frame, -2);
    const ScoreItem score(x, y);
    EXPECT_EQ(score.vx, item.vx);
    EXPECT_EQ(score.vy, item.vy);
    EXPECT_EQ(score.frame, -2);
    // A medal uses only the first of the two seeds; its vertical start is fixed. It also starts at
    // frame 0, without the wait of the other two kinds.
    const MedalItem medal(x, y, 3);
    EXPECT_EQ(medal.vx, (RandomFloatFromSeed(30.75f) - 0.5f) / 3.0f);
    EXPECT_EQ(medal.vy, -1.0f);
    EXPECT_EQ(medal.frame, 0);
    const ExMedalItem ex(x, y, 3);
    EXPECT_EQ(ex.vx, medal.vx);
    EXPECT_EQ(ex.level, 3);
    // The presentation generator moves only the animation.
    RandomU32();
    // Built at the same place after the generator has moved on: the start depends on the position
    // alone.
    const Item again(x, y);
    EXPECT_EQ(again.vx, item.vx);
    EXPECT_EQ(again.vy, item.vy);
}

TEST_F(Items, EnergyAndScoreItemsWaitTwoFramesThenRiseAndFall) {
    for (bool energy : {true, false}) {
        ResetScene();
        // The cast gives both branches of the conditional one type, as Item* and ScoreItem* do not
        // convert to each other.
        ItemBase* item = energy ? static_cast<ItemBase*>(Add<Item>(60.0f, 60.0f)) : Add<ScoreItem>(60.0f, 60.0f);
        const float vy0 = item->vy;
        std::vector<float> ys;
        std::vector<int> trails;
        for (int f = 0; f < 18; ++f) {
            Step();
            ys.push_back(item->y);
            trails.push_back(CountOf<ItemEffect>(TaskLayer::Effect));
        }
        // The counter runs from -2 to 0 during these two updates, and the item moves only from the
        // third on.
        EXPECT_EQ(ys[0], 60.0f) << energy;
        EXPECT_EQ(ys[1], 60.0f) << energy;
        EXPECT_EQ(ys[2], 60.0f + (vy0 + 0.125f)) << energy << ": gravity, then the move";
        EXPECT_EQ(item->frame, 16) << energy;
        // The energy item's trail: on the updates whose frame is a multiple
        // of 8, from its first frame after the wait.
        std::vector<int> expected(18, 0);
        if (energy) {
            // The count includes earlier trails that still live. Update 2 runs with frame 0 and
            // leaves the first, update 10 with frame 8 leaves the second, so the count is 1 up to
            // update 9 and 2 from there to 17.
            for (int f = 2; f < 18; ++f) expected[f] = (f - 2) / 8 + 1;
        }
        EXPECT_EQ(trails, expected) << energy;
        // Gravity up to a falling speed of 2.
        item->vy = 1.9f;
        Step();
        // Gravity is added while the speed is below 2 and the result is not cut back: 1.9 becomes
        // 2.025, and the next update adds nothing more.
        EXPECT_EQ(item->vy, 1.9f + 0.125f) << energy;
        Step();
        EXPECT_EQ(item->vy, 1.9f + 0.125f) << energy;
    }
    // No trail at 640 tasks.
    ResetScene();
    FillTasksTo(640);
    // Frame 0 would leave a trail on the very next update, so its absence comes from the number of
    // tasks.
    Add<Item>(60.0f, 60.0f)->frame = 0;
    Step();
    EXPECT_EQ(CountOf<ItemEffect>(TaskLayer::Effect), 0);
}

TEST_F(Items, ItemsPastTheBottomAreLost) {
    struct Case {
        const char* what;
        std::function<ItemBase*(TaskManager&)> make;
        float y, vy;
        bool lost;
    };
    // Being exactly on the limit is not past it: 143.9 + 0.1 stays, 143.9 + 0.2 = 144.1 is lost.
    // Score items have 8 more, so 151.1 stays and 152.1 is lost.
    const Case cases[] = {
        {"energy item at 144", ([](TaskManager& t) { return t.CreateBack<Item>(6, 50.0f, 0.0f); }), 143.9f, 0.1f,
         false},
        {"energy item past 144", ([](TaskManager& t) { return t.CreateBack<Item>(6, 50.0f, 0.0f); }), 143.9f, 0.2f,
         true},
        {"score item at 151", ([](TaskManager& t) { return t.CreateBack<ScoreItem>(6, 50.0f, 0.0f); }), 150.9f,
         0.2f, false},
        {"score item past 152", ([](TaskManager& t) { return t.CreateBack<ScoreItem>(6, 50.0f, 0.0f); }), 151.9f,
         0.2f, true},
        {"medal past 144", ([](TaskManager& t) { return t.CreateBack<MedalItem>(6, 50.0f, 0.0f, std::int8_t{0}); }),
         143.9f, 0.2f, true},
    };
    for (const Case& c : cases) {
        ResetScene();
        ItemBase* item = c.make(tasks());
        // Past the two frames of waiting, so that the item moves in this step.
        item->frame = 4;
        item->y = c.y;
        item->vx = 0;
        // Net of this frame's gravity.
        item->vy = c.vy - (dynamic_cast<MedalItem*>(item) != nullptr ? 0.03125f : 0.125f);
        Step();
        EXPECT_EQ(item->state == TaskState::Dead, c.lost) << c.what;
    }
}

TEST_F(Items, EnergyAndScoreItemsHomeOnAShipInPlayNearEnoughButNotOnTopOfThem) {
    struct Case {
        const char* what;
        bool energy;
        std::int32_t age;  // the frame counter before the update
        float distance;    // the ship to the right of the item
        PlayerState state;
        bool homes;
    };
    // Both limits are strict: the energy item needs a counter above 16, the score item one above
    // 28, and the ship must be nearer than 96. Of the states tried, only Normal and Shielded
    // attract. At distance 0 there is no direction to take, so the item keeps its course.
    const Case cases[] = {
        {"energy item at 16 frames: not yet", true, 16, 50, PlayerState::Normal, false},
        {"energy item after 16 frames", true, 17, 50, PlayerState::Normal, true},
        {"score item at 28 frames: not yet", false, 28, 50, PlayerState::Normal, false},
        {"score item after 28 frames", false, 29, 50, PlayerState::Normal, true},
        {"just within 96", true, 40, 95.9f, PlayerState::Normal, true},
        {"96 is too far", true, 40, 96, PlayerState::Normal, false},
        {"on top of the ship: no direction", true, 40, 0, PlayerState::Normal, false},
        {"a shielded ship", false, 40, 50, PlayerState::Shielded, true},
        {"a dead ship", false, 40, 50, PlayerState::Dead, false},
        {"a respawning ship", false, 40, 50, PlayerState::Respawn, false},
        {"a ship at the stage's end", false, 40, 50, PlayerState::StageOver, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        AddPlayer1(40 + c.distance, 60, c.state, 10);
        ItemBase* item = c.energy ? static_cast<ItemBase*>(Add<Item>(40.0f, 60.0f)) : Add<ScoreItem>(40.0f, 60.0f);
        item->frame = c.age;
        // A speed that homing would replace entirely, which makes a kept course easy to tell from
        // a new one.
        item->vx = 0.25f;
        item->vy = -1.0f;
        Step();
        const std::uint8_t homing = c.energy ? static_cast<Item*>(item)->homing : static_cast<ScoreItem*>(item)->homing;
        EXPECT_EQ(homing, c.homes ? 1 : 0) << c.what;
        if (c.homes) {
            // Homing sets the speed outright, 4 for energy and 5 for score items. As the ship is
            // level with the item, all of it is sideways, and no gravity is added.
            EXPECT_EQ(item->vx, c.energy ? 4.0f : 5.0f) << c.what << ": straight at the ship";
            EXPECT_EQ(item->vy, 0.0f) << c.what;
        } else {
            EXPECT_EQ(item->vx, 0.25f) << c.what << ": the course is kept";
            EXPECT_EQ(item->vy, -1.0f + 0.125f) << c.what;
        }
    }
}

TEST_F(Items, OfTwoShipsAtOneDistanceTheFirstInItsLayerIsTheTarget) {
    for (bool decoyFirst : {false, true}) {
        ResetScene();
        SceneShip* left = AddShip(10, 60);
        // The last argument puts the right ship ahead of the left one in the layer. Both are 40
        // away from the item, so only their order can decide.
        SceneShip* right = AddShip(90, 60, 1, decoyFirst);
        ScoreItem* item = Add<ScoreItem>(50.0f, 60.0f);
        item->frame = 40;
        Step();
        EXPECT_EQ(item->vx, decoyFirst ? 5.0f : -5.0f) << decoyFirst;
        (void)left;
        (void)right;
    }
}

TEST_F(Items, AHomingItemKeepsItsCourseWithoutGravityOnceTheShipIsOutOfPlay) {
    Player1* ship = AddPlayer1(90, 60, PlayerState::Normal, 0);
    Item* item = Add<Item>(40.0f, 60.0f);
    item->frame = 30;
    Step();
    ASSERT_EQ(item->homing, 1);
    // Homing is kept once it has begun: the item neither looks for the ship again nor falls back
    // to gravity.
    ship->state = PlayerState::Dead;
    ship->stateTimer = 40;
    Step(3);
    EXPECT_EQ(item->vx, 4.0f);
    EXPECT_EQ(item->vy, 0.0f);
    // Four moves of 4, one before the ship's death and three after it.
    EXPECT_EQ(item->x, 40.0f + 4 * 4);
}

TEST_F(Items, TheGridUnderAnItemIsReadOnOddFramesAfterItsMove) {
    struct Case {
        std::int32_t frame;
        std::uint8_t before;
        bool enemy;
        std::uint8_t after;
    };
    // On an odd counter the flag is written both ways, 0 to 1 over an enemy and 1 to 0 away from
    // one. On an even counter the old value stays, right or wrong, until the next frame.
    const Case cases[] = {{5, 0, true, 1}, {6, 0, true, 0}, {7, 1, false, 0}, {8, 1, false, 1}};
    for (const Case& c : cases) {
        ResetScene();
        if (c.enemy) {
            SceneEnemy<1>* enemy = AddEnemy(50, 70, 1000);
            enemy->hurtsPlayer = 0;
        }
        // Moved 30 down this frame, from a point no enemy box reaches.
        Item* item = Add<Item>(50.0f, 10.0f);
        item->frame = c.frame;
        // Far above the falling speed of 2, so gravity is not added and the move is exactly 30,
        // from 10 to 40.
        item->vy = 30.0f - 0.0f;
        item->overEnemy = c.before;
        Step();
        EXPECT_EQ(item->y, 40.0f) << c.frame;
        EXPECT_EQ(item->overEnemy, c.after) << c.frame;
    }
}

TEST_F(Items, ItemsOverAnEnemyBlinkEnergyOnEvenAndScoreOnEveryFourthPlayTimeFrame) {
    UsePatternSheets();
    struct Case {
        const char* what;
        bool energy;
        std::uint8_t over;
        std::uint32_t playTime;
        std::int32_t frame;
        bool drawn;
    };
    // Only an item over an enemy blinks, with energy at play times divisible by 2 and score items
    // at those divisible by 4, so 6 shows the one and hides the other. A waiting item, with its
    // counter below 0, is not drawn at all.
    const Case cases[] = {
        {"energy, clear, odd", true, 0, 7, 3, true},
        {"energy over an enemy, even", true, 1, 6, 3, true},
        {"energy over an enemy, odd", true, 1, 7, 3, false},
        {"energy still waiting", true, 0, 6, -1, false},
        {"score, clear, odd", false, 0, 7, 3, true},
        {"score over an enemy, multiple of 4", false, 1, 8, 3, true},
        {"score over an enemy, even", false, 1, 6, 3, false},
        {"score still waiting", false, 0, 8, -2, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        UsePatternSheets();
        play().scroll = 0;
        PlayTime() = c.playTime;
        ItemBase* item = c.energy ? static_cast<ItemBase*>(Add<Item>(60.5f, 50.5f)) : Add<ScoreItem>(60.5f, 50.5f);
        std::uint8_t& anim = c.energy ? static_cast<Item*>(item)->anim : static_cast<ScoreItem*>(item)->anim;
        std::uint8_t& over = c.energy ? static_cast<Item*>(item)->overEnemy : static_cast<ScoreItem*>(item)->overEnemy;
        // The last step of the animation. It shows the sixteenth cell, number 15, and then goes
        // back to 0, so one drawing checks both the cell and the wrap.
        anim = 47;
        over = c.over;
        item->frame = c.frame;
        DrawLayers(ItemBase::kLayer, ItemBase::kLayer);
        EXPECT_EQ(LitPixels() != 0, c.drawn) << c.what;
        if (c.drawn) {
            // The 16 by 16 cell is centred on the item: 60.5 - 8 = 52.5 is drawn at column 52, and
            // 50.5 - 8 at row 42. Energy items use the same row of the sheet, 256 further right.
            EXPECT_TRUE(ScreenShows(gs.commonSheet, (c.energy ? 256 : 0) + 16 * 15, 112, 16, 16, 52, 42)) << c.what;
        }
        // The drawing moves the animation on, not the update, so it stands still in frames where
        // the item is hidden.
        EXPECT_EQ(anim, c.drawn ? 0 : 47) << c.what << ": the animation steps when drawn";
    }
}

TEST_F(Items, MedalsFlashAsSilhouettesOnEveryEighthPlayTimeFrame) {
    UsePatternSheets();
    play().scroll = 0;
    struct Case {
        const char* what;
        bool ex;
        std::int8_t level;
        std::uint32_t playTime;
        int colour;  // 0: the cell itself
    };
    // A plain medal of level 0 does not flash even at play time 16, while an Ex medal does at the
    // same level. The flash needs a play time divisible by 8.
    const Case cases[] = {
        {"medal of level 0", false, 0, 16, 0},
        {"medal of level 2, eighth frame", false, 2, 16, 7},
        {"medal of level 2, other frame", false, 2, 17, 0},
        {"Ex medal, eighth frame", true, 0, 8, 4},
        {"Ex medal, other frame", true, 0, 9, 0},
    };
    for (const Case& c : cases) {
        PlayTime() = c.playTime;
        ItemBase* medal = c.ex ? static_cast<ItemBase*>(Add<ExMedalItem>(60.0f, 50.0f, c.level))
                               : Add<MedalItem>(60.0f, 50.0f, c.level);
        std::uint8_t& anim = c.ex ? static_cast<ExMedalItem*>(medal)->anim : static_cast<MedalItem*>(medal)->anim;
        // The last of 32 steps, which shows the eighth cell and then goes back to 0.
        anim = 31;
        DrawLayers(ItemBase::kLayer, ItemBase::kLayer);
        if (c.colour == 0) {
            EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * 7, 48, 16, 16, 52, 42)) << c.what;
        } else {
            // 16 by 16 = 256 pixels: the whole cell is filled with the one colour.
            EXPECT_EQ(ColourCounts()[c.colour], 256) << c.what;
        }
        EXPECT_EQ(anim, 0) << c.what;
        // This loop does not reset the scene, so the medal is marked dead and UpdateAll takes it
        // out of the list; otherwise it would be drawn together with the next case's.
        medal->state = TaskState::Dead;
        tasks().UpdateAll();
    }
}

TEST_F(Items, MedalsFallFasterWithTheRank) {
    struct Case {
        std::uint16_t rank;
        float fallingSpeed;
    };
    // The limit is 1 plus 3/256 of the rank: 64 adds 0.75 and 128 adds 1.5. At 65535 it is the
    // same as at rank 0.
    const Case cases[] = {{0, 1.0f}, {64, 1.75f}, {128, 2.5f}, {65535, 1.0f}};
    for (const Case& c : cases) {
        play().current.rank = c.rank;
        MedalItem medal(50, -10000, 0);
        // From -1 at 0.03125 an update, even 2.5 is reached after 112 updates, so 300 are plenty.
        // The start at -10000 keeps the medal from reaching the bottom meanwhile.
        for (int f = 0; f < 300; ++f) medal.Update();
        EXPECT_EQ(medal.vy, c.fallingSpeed) << c.rank;
    }
}

TEST_F(Items, ACollectionPaysByTheCountsBeforeIt) {
    struct Case {
        const char* what;
        bool ex;
        std::int8_t level;
        std::uint32_t medals, crystals;
        std::uint32_t value;
    };
    // A plain medal is worth 10000 and an Ex medal 50000, plus half of that for each level, 100
    // for each earlier medal, and the crystals rounded down to tens. The last row: 50000 + 25000 +
    // 300 + 20 = 75320.
    const Case cases[] = {
        {"the first medal at multiplier 0", false, 0, 0, 0, 10000},
        {"after 59 crystals, 50 more", false, 0, 0, 59, 10050},
        {"after 60 crystals", false, 0, 0, 60, 10060},
        {"the third medal", false, 0, 2, 0, 10200},
        {"dropped at multiplier 4", false, 4, 0, 0, 30000},
        {"the first Ex medal", true, 0, 0, 0, 50000},
        {"an Ex medal later", true, 1, 3, 25, 75320},
    };
    for (const Case& c : cases) {
        ResetScene();
        gs.config.achievements[23] = 0;
        StageStartRecord& r = play().current;
        r.medal = c.medals;
        r.crystal = c.crystals;
        r.medalMissStreak = 40;
        r.bigMedalCounter = 5;
        r.score = 1000;
        play().stageScore = 300;
        // The report is compared with its value before the step, so the test does not depend on
        // what earlier collections left in it.
        const std::uint32_t reported = Report(BattleReportCounters::MedalItems);
        AddPlayer1(100, 100, PlayerState::Normal);
        if (c.ex) {
            Add<ExMedalItem>(100.0f, 100.0f, c.level);
        } else {
            Add<MedalItem>(100.0f, 100.0f, c.level);
        }
        // The ship stands on the medal, so its collision step collects it in this frame.
        Step();
        EXPECT_EQ(r.score, 1000 + c.value) << c.what;
        EXPECT_EQ(play().stageScore, 300 + c.value) << c.what;
        EXPECT_EQ(r.medal, c.medals + 1) << c.what;
        EXPECT_EQ(r.crystal, c.crystals) << c.what;
        // Any medal ends the streak of misses, but only an Ex medal raises the big medal counter
        // and sets the achievement.
        EXPECT_EQ(r.medalMissStreak, 0) << c.what;
        EXPECT_EQ(r.bigMedalCounter, c.ex ? 6 : 5) << c.what;
        EXPECT_EQ(gs.config.achievements[23], c.ex ? 1 : 0) << c.what;
        EXPECT_EQ(Report(BattleReportCounters::MedalItems), reported + 1) << c.what;
        EXPECT_NE(LastSounds() & kMedalSound, 0u) << c.what;
        if (c.ex) {
            ASSERT_EQ(CountOf<ExMedalGetFontEffect>(TaskLayer::Effect), 1) << c.what;
            EXPECT_EQ(FirstOf<ExMedalGetFontEffect>(TaskLayer::Effect)->value, static_cast<std::int32_t>(c.value));
        } else {
            ASSERT_EQ(CountOf<MedalGetFontEffect>(TaskLayer::Effect), 1) << c.what;
            EXPECT_EQ(FirstOf<MedalGetFontEffect>(TaskLayer::Effect)->value, static_cast<std::int32_t>(c.value));
        }
    }
}

TEST_F(Items, AnEnergyItemGivesMoreTheSoonerItIsCaught) {
    struct Case {
        std::int32_t age;
        std::uint16_t energy, after;
    };
    // The reward is 4 up to a counter of 31, 3 from 32 to 47 and 2 from 48 on. The total stops at
    // 512, so 510 + 4 gives 512. An energy of 60000 counts as negative, -5536 + 3, and is brought
    // up to 0.
    const Case cases[] = {{-2, 100, 104}, {31, 100, 104}, {32, 100, 103}, {47, 100, 103},
                          {48, 100, 102}, {500, 100, 102}, {31, 510, 512}, {40, 60000, 0}};
    for (const Case& c : cases) {
        ResetScene();
        play().current.energy = c.energy;
        play().current.score = 0;
        Item* item = Add<Item>(10.0f, 10.0f);
        item->frame = c.age;
        // Called directly, so that the counter is exactly the one in the table and not one update
        // later. The null ship shows that the reward does not depend on who collects.
        item->Collect(nullptr);
        EXPECT_EQ(play().current.energy, c.after) << c.age << ", " << c.energy;
        EXPECT_EQ(play().current.score, 10u);
        EXPECT_EQ(item->state, TaskState::Dead);
        EXPECT_EQ(CountOf<ItemGetParticle>(TaskLayer::Effect), 1);
    }
    // The burst is left out at 640 tasks; the reward is not.
    ResetScene();
    FillTasksTo(640);
    Item* item = Add<Item>(10.0f, 10.0f);
    item->Collect(nullptr);
    EXPECT_EQ(CountOf<ItemGetParticle>(TaskLayer::Effect), 0);
    // The scene starts with 256 energy, and an item just made has its counter at -2, hence the
    // full 4.
    EXPECT_EQ(play().current.energy, 256 + 4);
}

TEST_F(Items, WhileAReplayIsWatchedTheBattleReportStandsStill) {
    for (std::uint8_t replay : {std::uint8_t{0}, std::uint8_t{1}}) {
        ResetScene();
        play().replayPlayback = replay;
        gs.config.achievements[23] = 0;
        const std::uint32_t scoreItems = Report(BattleReportCounters::ScoreItems);
        const std::uint32_t medals = Report(BattleReportCounters::MedalItems);
        AddPlayer1(100, 100, PlayerState::Normal);
        Add<ScoreItem>(100.0f, 100.0f);
        Add<MedalItem>(100.0f, 100.0f, std::int8_t{0});
        Add<ExMedalItem>(100.0f, 100.0f, std::int8_t{0});
        Add<Item>(100.0f, 100.0f);
        // All four items lie on the ship and are collected in this one step.
        Step();
        EXPECT_EQ(Report(BattleReportCounters::ScoreItems), scoreItems + (replay != 0 ? 0 : 1)) << int(replay);
        EXPECT_EQ(Report(BattleReportCounters::MedalItems), medals + (replay != 0 ? 0 : 2)) << int(replay);
        EXPECT_EQ(play().current.crystal, 1u) << int(replay);
        EXPECT_EQ(play().current.medal, 2u) << int(replay);
        // 10 for the energy item, 200 for the score item and 10000 for the medal; the single
        // crystal rounds down to no bonus. The Ex medal adds 50000 and 100 for the medal before
        // it.
        EXPECT_EQ(play().current.score, 10u + 200 + 10000 + 50100) << int(replay);
        // The achievement is set during a replay too; only the report counters are held back.
        EXPECT_EQ(gs.config.achievements[23], 1) << int(replay);
    }
}

TEST_F(Items, TheTwoHundredAndFiftySeventhMedalLostInARowIsAnAchievement) {
    const auto lose = [this](int n) {
        for (int i = 0; i < n; ++i) {
            // Already below the limit of 144, so a single update loses it. It lives on the stack
            // and is updated directly, without the task list.
            MedalItem medal(50, 150, 0);
            medal.Update();
            ASSERT_EQ(medal.state, TaskState::Dead);
        }
    };
    gs.config.achievements[24] = 0;
    lose(256);
    EXPECT_EQ(play().current.medalMissStreak, 256);
    // Each lost medal raises this counter too, and catching a plain one does not reset it, so it
    // ends at 256 + 256 + 1 = 513.
    EXPECT_EQ(play().current.bigMedalCounter, 256);
    EXPECT_EQ(gs.config.achievements[24], 0);
    MedalItem caught(50, 50, 0);
    caught.Collect(nullptr);
    EXPECT_EQ(play().current.medalMissStreak, 0);
    lose(256);
    EXPECT_EQ(gs.config.achievements[24], 0) << "not across a collection";
    // The achievement needs more than 256 losses in a row, so this one medal makes the difference.
    lose(1);
    EXPECT_EQ(gs.config.achievements[24], 1);
    EXPECT_EQ(play().current.bigMedalCounter, 513);
}

TEST_F(Items, TheCrystalCounterFliesTowardTheBottomAndObeysTheScoreEffectOption) {
    UsePatternSheets();
    play().scroll = 0;
    AddPlayer1(80, 40, PlayerState::Normal);
    Add<ScoreItem>(80.0f, 40.0f);
    play().current.crystal = 41;
    gs.config.scoreEffect = 2;  // "none" hides the text only
    Step();
    EXPECT_EQ(play().current.crystal, 42u);
    EXPECT_EQ(play().current.score, 200u);
    EXPECT_NE(LastSounds() & (1u << SoundEffectId::ScoreItem), 0u);
    ScoreItemGetEffect* text = FirstOf<ScoreItemGetEffect>(ScoreItemGetEffect::kLayer);
    ASSERT_NE(text, nullptr);
    // The text shows the count after this crystal was added, 42 and not 41.
    EXPECT_EQ(text->value, 42);
    EXPECT_NEAR(text->vx, 0.0f, 1e-6f) << "straight down to (80, 140)";
    EXPECT_EQ(text->vy, 0.5f);
    struct Case {
        std::uint8_t option;
        std::uint32_t playTime;
        bool shown;
    };
    // Option 0 shows the text on even play times only, 1 on all of them, 2 on none. The option is
    // read when drawing, so the one text made above serves every row.
    const Case cases[] = {{0, 10, true}, {0, 11, false}, {1, 10, true}, {1, 11, true}, {2, 10, false}, {2, 11, false}};
    for (const Case& c : cases) {
        gs.config.scoreEffect = c.option;
        PlayTime() = c.playTime;
        DrawLayers(ScoreItemGetEffect::kLayer, ScoreItemGetEffect::kLayer);
        EXPECT_EQ(LitPixels() != 0, c.shown) << int(c.option) << ", " << c.playTime;
    }
    EXPECT_EQ(UpdatesToLive(*text), 81);
}

TEST_F(Items, AMedalsValueRisesWithAFlashLineAndBlinks) {
    UsePatternSheets();
    play().scroll = 0;
    MedalGetFontEffect* text = tasks().CreateBack<MedalGetFontEffect>(MedalGetFontEffect::kLayer, 80.0f, 60.0f, 10000);
    // Updated directly, so that exactly one update has run before the first drawing.
    text->Update();
    // It moves first and slows afterwards: up by the starting speed of 2 from 60 to 58, then 0.1
    // off for the next update.
    EXPECT_EQ(text->y, 58.0f);
    EXPECT_EQ(text->vy, -1.9f);
    PlayTime() = 10;
    DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
    // The line is 64 wide and centred on x = 80, so it runs from 48 to 111 at the text's own
    // height.
    EXPECT_EQ(LitPixels(), 64) << "the flash line alone on an even frame";
    EXPECT_EQ(PixelAt(gs.screen, 48, 58), 3);
    EXPECT_EQ(PixelAt(gs.screen, 111, 58), 3);
    PlayTime() = 11;
    DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
    EXPECT_GT(LitPixels(), 64) << "and the text on an odd one";
    text->Update();
    PlayTime() = 10;
    DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
    // On an even play time the text is hidden as well, so an empty screen proves that the line is
    // gone.
    EXPECT_EQ(LitPixels(), 0) << "the line only on the first frame";
    // Counted after the two updates above, which already belong to the text's life.
    EXPECT_EQ(UpdatesToLive(*text), 79);
}

}  // namespace
