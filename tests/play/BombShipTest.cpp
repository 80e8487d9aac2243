// The Bomb ship through GameState::UpdateFrame: the bomb cadence while the
// anchor button is held, its price and power, the chain through the
// bullets, the bombs' life and boxes, the kept anchor list with its limit
// and its turn by button 1, and the hit that clears the cooldown.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "PlaySceneFixture.h"
#include "play/Bomb.h"
#include "play/BombParticle.h"
#include "play/Player2.h"
#include "play/Player3.h"
#include "play/ScoreEffects.h"
#include "play/ScoreItem.h"

namespace {

constexpr std::uint8_t B1 = InputBits::Button1;
constexpr std::uint8_t B2 = InputBits::Button2;
constexpr std::uint8_t B3 = InputBits::Button3;
constexpr std::uint32_t kDropSound = 1u << SoundEffectId::Anchor;

// `frames` input bytes, `byte` on the frames of the [from, to) spans.
std::vector<std::uint8_t> HeldOn(int frames, std::vector<std::pair<int, int>> spans, std::uint8_t byte = B2) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames), 0);
    for (auto [from, to] : spans) {
        // Spans are half-open and are not clipped, so `to` must not pass `frames`; where two
        // overlap, both write the same byte.
        for (int f = from; f < to; ++f) bytes[static_cast<std::size_t>(f)] = byte;
    }
    return bytes;
}

class BombShip : public PlaySceneFixture {
public:
    // The dropped bomb made in the frame just stepped, or null.
    Bomb* NewDroppedBomb() const {
        for (Task* t = gs.tasks.FirstInLayer(Bomb::kLayer); t != nullptr && t->layer == Bomb::kLayer; t = t->next) {
            auto* bomb = dynamic_cast<Bomb*>(t);
            // big tells a dropped bomb from a chained one, and frame is 0 because a bomb is not
            // updated in the frame it is made.
            if (bomb != nullptr && bomb->big != 0 && bomb->frame == 0) return bomb;
        }
        return nullptr;
    }
    // The live bombs in list order, front first. The tests keep these pointers across a Step,
    // which holds only while the bombs have updates left.
    std::vector<Bomb*> Bombs() const {
        std::vector<Bomb*> bombs;
        for (Task* t = gs.tasks.FirstInLayer(Bomb::kLayer); t != nullptr && t->layer == Bomb::kLayer; t = t->next) {
            if (auto* bomb = dynamic_cast<Bomb*>(t); bomb != nullptr && t->state != TaskState::Dead) {
                bombs.push_back(bomb);
            }
        }
        return bombs;
    }
    std::vector<ScoreEffect*> Popups() const {
        std::vector<ScoreEffect*> popups;
        for (Task* t = gs.tasks.FirstInLayer(ScoreEffect::kLayer); t != nullptr && t->layer == ScoreEffect::kLayer;
             t = t->next) {
            if (auto* popup = dynamic_cast<ScoreEffect*>(t)) popups.push_back(popup);
        }
        return popups;
    }
    int LiveBullets() const {
        int n = 0;
        for (Task* t = gs.tasks.FirstInLayer(TaskLayer::EnemyBullet); t != nullptr && t->layer == TaskLayer::EnemyBullet;
             t = t->next) {
            n += t->state != TaskState::Dead ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BombShip, HeldTheButtonDropsABombWhenTheCooldownIsOutAndThenEvery80Frames) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint8_t cooldown;
        PlayerState state;
        std::vector<int> drops;
        std::uint8_t cooldownAfter;
    };
    // cooldownAfter is 80 less the frames stepped since the last drop: held for 170 frames the
    // last drop is on 160, nine more frames follow, and 71 is left. From a cooldown of 30 the
    // drops are on 29 and 109, ten frames follow, and 70 is left.
    const Case cases[] = {
        {"held from the first frame: at once", HeldOn(170, {{0, 170}}), 0, PlayerState::Normal, {0, 80, 160}, 71},
        {"a cooldown of 30: it runs out on the 30th frame", HeldOn(120, {{0, 120}}), 30, PlayerState::Normal, {29, 109}, 70},
        {"let go, the cooldown runs on", HeldOn(100, {{0, 10}, {50, 100}}), 0, PlayerState::Normal, {0, 80}, 61},
        {"a one-frame touch is enough", HeldOn(40, {{20, 21}}), 0, PlayerState::Normal, {20}, 61},
        {"with every other button", HeldOn(90, {{0, 90}}, B1 | B2 | B3 | InputBits::Left), 0, PlayerState::Normal,
         {0, 80}, 71},
        {"shielded", HeldOn(10, {{0, 10}}), 0, PlayerState::Shielded, {0}, 71},
        {"respawning: none, and the cooldown stands", HeldOn(60, {{0, 60}}), 5, PlayerState::Respawn, {}, 5},
        {"at the stage's end", HeldOn(60, {{0, 60}}), 5, PlayerState::StageOver, {}, 5},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.energy = 512;
        Player2* ship = AddPlayer<Player2>(100, 100, c.state, 500);
        ship->bombCooldown = c.cooldown;
        Input(c.bytes);
        std::vector<int> drops;
        for (std::size_t f = 0; f < c.bytes.size(); ++f) {
            const std::uint16_t energy = play().current.energy;
            Step();
            if (Bomb* bomb = NewDroppedBomb()) {
                drops.push_back(static_cast<int>(f));
                EXPECT_EQ(bomb->x, ship->x) << c.what;
                EXPECT_EQ(bomb->chain, 1u) << c.what;
                EXPECT_EQ(energy - play().current.energy, Player2::kBombCost) << c.what;
                EXPECT_NE(LastSounds() & kDropSound, 0u) << c.what;
                EXPECT_EQ(play().current.anchorUsed, 1) << c.what;
            } else {
                EXPECT_EQ(LastSounds() & kDropSound, 0u) << c.what << ", frame " << f;
            }
        }
        EXPECT_EQ(drops, c.drops) << c.what;
        EXPECT_EQ(ship->bombCooldown, c.cooldownAfter) << c.what;
        EXPECT_EQ(CountOf<BombParticle>(TaskLayer::Effect) > 0, !c.drops.empty()) << c.what;
    }
}

TEST_F(BombShip, ADropCosts16AndIsPoweredOnlyWithEnergyLeftAfterIt) {
    struct Case {
        const char* what;
        std::uint16_t energy;
        std::uint16_t after;
        std::uint8_t powered;
        std::int16_t gauge;  // the rank gauge's rise
    };
    // Energy is read as signed 16 bits and the price stops at 0. 17 leaves 1 and the bomb is
    // powered; 16 leaves 0 and it is not. The gauge rises just when there was nothing to pay with,
    // so 10 pays what it has and leaves the gauge alone. 600 - 16 = 584 is then capped at 512.
    const Case cases[] = {
        {"plenty", 100, 84, 1, 0},
        {"one left", 17, 1, 1, 0},
        {"exactly the price", 16, 0, 0, 0},
        {"10: it costs 10", 10, 0, 0, 0},
        {"none: the gauge rises", 0, 0, 0, 1},
        {"60000 reads -5536: spent", 60000, 0, 0, 1},
        {"above 512: held at 512", 600, 512, 1, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        AddPlayer<Player2>(100, 100);
        play().current.energy = c.energy;
        // Starts at 5, not 0, so that a fall would show as well as a rise.
        play().rankGauge = 5;
        // One frame of the button is enough for a bomb, unlike the Anchor ship's throw, which
        // needs two.
        Input({B2});
        Step();
        const Bomb* bomb = NewDroppedBomb();
        ASSERT_NE(bomb, nullptr) << c.what;
        EXPECT_EQ(play().current.energy, c.after) << c.what;
        EXPECT_EQ(bomb->powered, c.powered) << c.what;
        EXPECT_EQ(bomb->big, 1) << c.what;
        EXPECT_EQ(play().rankGauge, 5 + c.gauge) << c.what;
    }
}

// A dropped bomb at (100, 100) takes what lies strictly within 32 on its
// first update; each bullet becomes a chained bomb that takes what lies
// strictly within 14 of it on the next frame.
TEST_F(BombShip, TheBombChainsThroughTheBulletsItsRadiusTakes) {
    struct Case {
        const char* what;
        std::uint16_t energy;
        std::uint16_t afterDrop;  // then 2 a bullet while powered
        std::uint8_t powered;
    };
    // Powered, the drop takes 300 to 284 and the four bullets of the next frame take it to 276.
    // Unpowered there is no energy left to take, so each bullet raises the gauge by 1 instead.
    const Case cases[] = {
        {"powered: 2 energy a bullet", 300, 284, 1},
        {"10: unpowered, the gauge rises a bullet", 10, 0, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.energy = c.energy;
        play().current.crystal = 250;  // 2 tens on every popup
        play().current.score = 0;
        play().rankGauge = 0;
        // The ship has two states: its own PlayerState hides the Task state that ends it as a
        // task, so the latter is reached below by its qualified name.
        Player2* ship = AddPlayer<Player2>(100, 100);
        AddBullet(109.5f, 100, 0.0f, 0.5f);  // 10.5 when taken, moving on
        AddBullet(110, 100);     // 10: taken
        AddBullet(131.9f, 100);  // 31.9: taken
        AddBullet(80, 100);      // 20: taken
        AddBullet(100, 132);     // 32: not strictly within
        AddBullet(145.8f, 100);  // 13.9 from the second bullet's bomb
        AddBullet(131.9f, 114);  // 14 from it exactly: never taken
        Input(HeldOn(8, {{0, 1}}));
        Step();
        EXPECT_EQ(LiveBullets(), 7) << c.what << ": the drop's frame takes nothing";
        EXPECT_EQ(play().current.energy, c.afterDrop) << c.what;
        // The bombs go on without the ship, which would collect the items.
        ship->Task::state = TaskState::Dead;

        // The first update of the dropped bomb. Four of the seven bullets go; left are the one at
        // exactly 32, the one at (131.9, 114), about 34.8 away, and the one at 145.8.
        Step();
        EXPECT_EQ(LiveBullets(), 3) << c.what;
        std::vector<Bomb*> bombs = Bombs();
        ASSERT_EQ(bombs.size(), 5u) << c.what;
        // Made at the front of the layer, each before the one made earlier.
        EXPECT_EQ(bombs[0]->x, 80.0f) << c.what;
        // The dropped bomb starts with chain 1. Each bullet it takes raises that by one and gives
        // the new value to the bullet's bomb: 2, 3, 4, 5 in the order taken, so the last taken, in
        // front, has 5.
        EXPECT_EQ(bombs[0]->chain, 5u) << c.what;
        EXPECT_EQ(bombs[1]->x, 131.9f) << c.what;
        EXPECT_EQ(bombs[1]->chain, 4u) << c.what;
        EXPECT_EQ(bombs[2]->x, 110.0f) << c.what;
        EXPECT_EQ(bombs[2]->chain, 3u) << c.what;
        EXPECT_EQ(bombs[3]->x, 110.0f) << c.what << ": the moving bullet's place";
        EXPECT_EQ(bombs[3]->chain, 2u) << c.what;
        EXPECT_EQ(bombs[4]->big, 1) << c.what;
        EXPECT_EQ(bombs[4]->chain, 5u) << c.what << ": one more for each bullet taken";
        // A popup a bullet, at its place and with its velocity, after a delay
        // of 6, worth (k + crystal div 100) x 10, leaving an item if powered.
        std::vector<ScoreEffect*> popups = Popups();
        ASSERT_EQ(popups.size(), 4u) << c.what;
        // k is the chain before the bullet is counted, 1 to 4, and 250 div 100 is 2, so the values
        // run from (1 + 2) x 10 = 30 to (4 + 2) x 10 = 60.
        const std::int32_t values[] = {30, 40, 50, 60};
        for (std::size_t i = 0; i < popups.size(); ++i) {
            EXPECT_EQ(popups[i]->value, values[i]) << c.what << ", popup " << i;
            EXPECT_EQ(popups[i]->frame, -6) << c.what;
            EXPECT_EQ(popups[i]->dropsScoreItem, c.powered) << c.what;
        }
        EXPECT_EQ(popups[0]->x, 110.0f) << c.what;
        EXPECT_EQ(popups[0]->vx, 0.5f) << c.what;
        EXPECT_EQ(popups[1]->vx, 0.0f) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bombs[i]->big, 0) << c.what;
            EXPECT_EQ(bombs[i]->frame, 0) << c.what << ": chained bombs first update next frame";
            EXPECT_EQ(bombs[i]->powered, c.powered) << c.what;
        }
        EXPECT_EQ(play().current.energy, c.powered ? c.afterDrop - 8 : 0) << c.what;
        EXPECT_EQ(play().rankGauge, c.powered ? 0 : 4) << c.what;

        // Now the chained bombs have their first update. The one from 131.9, with chain 4, takes
        // the bullet 13.9 away and goes to 5; the bullet exactly 14 below it stays, as does the
        // one 32 from the dropped bomb.
        Step();
        EXPECT_EQ(LiveBullets(), 2) << c.what << ": the chained bomb took its neighbour";
        EXPECT_EQ(bombs[1]->chain, 5u) << c.what;
        EXPECT_EQ(Bombs().size(), 6u) << c.what;
        EXPECT_EQ(play().rankGauge, c.powered ? 0 : 5) << c.what;
        popups = Popups();
        ASSERT_EQ(popups.size(), 5u) << c.what;
        EXPECT_EQ(popups[4]->value, 60) << c.what << ": (4 + 2) x 10";
        // Long enough for the bombs' five updates and for the popups' delay to run out, so that
        // score and items are settled.
        Step(25);
        EXPECT_EQ(LiveBullets(), 2) << c.what;
        EXPECT_TRUE(Bombs().empty()) << c.what;
        EXPECT_EQ(play().current.score, 30u + 40 + 50 + 60 + 60) << c.what << ": the popups pay";
        EXPECT_EQ(CountOf<ScoreItem>(TaskLayer::Item), c.powered ? 5 : 0) << c.what;
    }
}

TEST_F(BombShip, ABombLivesFiveUpdatesAndShrinksToNothing) {
    struct Case {
        std::uint8_t big;
        int sides[5];
    };
    // The side loses a quarter of its first length an update: 64 by steps of 16 for a dropped
    // bomb, 32 by steps of 8 for a chained one.
    for (const Case& c : {Case{1, {64, 48, 32, 16, 0}}, Case{0, {32, 24, 16, 8, 0}}}) {
        ResetScene();
        UsePatternSheets();
        // Both are cleared so that the view has nowhere to scroll to during the five steps and the
        // square stays centred on (80, 70).
        play().scroll = play().scrollTarget = 0;
        Bomb* bomb = tasks().CreateBack<Bomb>(Bomb::kLayer, 80.0f, 70.0f, 1u, std::uint8_t{1}, c.big);
        for (int update = 0; update < 5; ++update) {
            // Drawn before the update, so the list of sides starts with the untouched bomb. The
            // fifth drawing shows nothing although the bomb is still alive; the Step after it ends
            // it.
            DrawLayers(Bomb::kLayer, Bomb::kLayer);
            const int side = c.sides[update];
            EXPECT_EQ(LitPixels(), side * side) << int(c.big) << ", drawn after " << update << " updates";
            EXPECT_EQ(ColourCounts()[7], side * side);
            if (side != 0) {
                EXPECT_EQ(PixelAt(gs.screen, 80 - side / 2, 70 - side / 2), 7);
            }
            ASSERT_NE(bomb->state, TaskState::Dead);
            Step();
        }
        EXPECT_EQ(bomb->state, TaskState::Dead) << "dead at the end of its fifth update";
    }
}

TEST_F(BombShip, ABombAnchorsEveryEnemyItsBoxTouchesUpToSixteen) {
    struct Case {
        const char* what;
        std::uint8_t big;
        float dx;       // of the 16 x 16 enemies from the bomb
        int enemies;
        int anchored;   // the first ones in layer 2
    };
    // Boxes must overlap by more than an edge. An enemy reaches 8 from its centre, so a dropped
    // bomb takes those nearer than 32 + 8 = 40 and a chained one those nearer than 16 + 8 = 24.
    const Case cases[] = {
        {"two overlapping: the later one in use", 1, 0, 2, 2},
        {"the dropped bomb's box reaches 32", 1, 39.9f, 1, 1},
        {"touching its edge only", 1, 40, 1, 0},
        {"a chained bomb's box reaches 16", 0, 23.9f, 1, 1},
        {"beyond it", 0, 24, 1, 0},
        {"seventeen: the last is refused", 1, 0, 17, 16},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player2* ship = AddPlayer<Player2>(100, 130);
        std::vector<SceneEnemy<1>*> enemies;
        // Weapon i for enemy i, so the weapon in use tells which enemy was attached last.
        for (int i = 0; i < c.enemies; ++i) enemies.push_back(AddHarmlessEnemy(100 + c.dx, 60, i % 23));
        tasks().CreateBack<Bomb>(Bomb::kLayer, 100.0f, 60.0f, 1u, std::uint8_t{1}, c.big);
        Step();
        EXPECT_EQ(ship->anchors.LastIndex(), c.anchored - 1) << c.what;
        for (int i = 0; i < c.anchored; ++i) {
            EXPECT_EQ(ship->anchors.entries[i].serialId, enemies[static_cast<std::size_t>(i)]->serialId) << c.what;
        }
        if (c.anchored > 0) {
            // Of seventeen, entry 15 is the last to get in and its weapon 15 stays in use: the
            // refused enemy changes neither list nor weapon.
            EXPECT_EQ(ship->holder.weaponIndex, (c.anchored - 1) % 23) << c.what << ": the last attached is in use";
            EXPECT_NE(LastSounds() & (1u << SoundEffectId::AnchorHit), 0u) << c.what;
        }
        // Still there next frame: nothing more, nothing twice.
        Step();
        EXPECT_EQ(ship->anchors.LastIndex(), c.anchored - 1) << c.what;
    }
}

// The button-1 turn of the kept lists: the first entry's weapon is selected
// before the list turns, so the weapon in use still belongs to the last.
template <class Ship>
void TurnTheListByButton1(PlaySceneFixture& scene) {
    struct Case {
        const char* what;
        int anchored;
        std::vector<int> after;  // the enemies' indices
        std::int32_t weaponIndex;
    };
    const Case cases[] = {
        {"empty: nothing", 0, {}, -1},
        {"one: it stays", 1, {0}, 10},
        {"A, B -> B, A with A's weapon", 2, {1, 0}, 10},
        {"A, B, C -> B, C, A with A's weapon", 3, {1, 2, 0}, 10},
    };
    for (const Case& c : cases) {
        scene.ResetScene();
        scene.play().current.energy = 300;
        Ship* ship = scene.AddPlayer<Ship>(100, 130);
        if constexpr (std::is_same_v<Ship, Player3>) ship->ringRadius = 40;
        std::vector<SceneEnemy<1>*> enemies;
        for (int i = 0; i < c.anchored; ++i) {
            // Enemies A, B, C carry weapons 10, 11 and 12. These ships add to their list where the
            // Anchor ship starts it anew, so before the turn the last one's weapon is in use: 11
            // for A and B.
            enemies.push_back(scene.AddHarmlessEnemy(40.0f + 40 * i, 40, 10 + i));
            ship->AttachAnchor(enemies.back());
        }
        // Held for two frames, which makes one press and must turn the list once; a second turn
        // would put A, B back in its first order.
        scene.Input({B1, B1});
        scene.Step(2);
        EXPECT_EQ(ship->anchors.LastIndex() + 1, c.anchored) << c.what;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(ship->anchors.entries[i].serialId, enemies[static_cast<std::size_t>(c.after[i])]->serialId)
                << c.what << ", entry " << i;
        }
        EXPECT_EQ(ship->holder.weaponIndex, c.weaponIndex) << c.what;
    }
}

// The Bomb and Circle ships share the kept list and its turn.
TEST_F(BombShip, Button1TurnsTheKeptAnchorListOfTheBombAndCircleShips) {
    TurnTheListByButton1<Player2>(*this);
    TurnTheListByButton1<Player3>(*this);
}

TEST_F(BombShip, ButtonsDoNothingWhileTheShipCannotActAndAHitClearsTheCooldown) {
    Player2* ship = AddPlayer<Player2>(100, 100);
    // Far more than one frame could run down, so the 0 below comes from the hit: counting alone
    // would leave 49.
    ship->bombCooldown = 50;
    SceneEnemy<1>* a = AddHarmlessEnemy(40, 40, 3);
    ship->AttachAnchor(a);
    AddBullet(100, 100);
    Step();
    EXPECT_EQ(ship->state, PlayerState::Dead);
    EXPECT_EQ(ship->bombCooldown, 0);
    EXPECT_TRUE(ship->anchors.Empty());

    // Once it can act again, the first bomb comes at once.
    ship->state = PlayerState::Shielded;
    ship->stateTimer = 100;
    play().current.energy = 200;
    Input({B2});
    // A bomb out after this single Step means the cooldown was still at 0 rather than at what
    // remained of the 50.
    Step();
    EXPECT_NE(NewDroppedBomb(), nullptr);
}

}  // namespace
