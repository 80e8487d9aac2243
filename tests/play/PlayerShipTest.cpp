// The ship's frame, through GameState::UpdateFrame with the Anchor ship:
// movement and the scroll push, fire, the tilt, the life cycle, rank-up,
// extends, the cuts of a lost life and the hand-off after the last one,
// and the common drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "frontend/Continue.h"
#include "frontend/GameOver.h"
#include "play/BulletEraseEffect.h"
#include "play/LineEffects.h"
#include "play/PlayerEventEffects.h"
#include "play/SpriteCells.h"
#include "weapons/Shot.h"

namespace {

constexpr std::uint32_t kExtendSound = 1u << SoundEffectId::Extend;
// One over the square root of two. Scaling both axes by it makes a diagonal step as long as a
// straight one.
constexpr float kDiagonal = 0.70710677f;

// The scroll target's step for a speed, as the ship takes it.
float ScrollStep(float v) { return 32.0f / (191.0f / v); }

class PlayerShip : public PlaySceneFixture {
public:
    // Returns a reference, so a test can also set the counter. The shield and the gauge arc are
    // drawn or skipped by whether it is odd.
    std::uint32_t& PlayTime() { return gs.config.battleReport[BattleReportCounters::PlayTime]; }
};

TEST_F(PlayerShip, MovesEightWaysPushesTheScrollAndFiresByTheInputByte) {
    using B = InputBits;
    struct Case {
        const char* what;
        std::uint8_t byte;
        float x, y;
        float target;
        float vx, vy;
        float targetAfter;
        int shots = 0;  // plain shots made on layer 7: the Normal volley
        PlayerState state = PlayerState::Normal;
        float shakeX = 0.0f;
    };
    const float v = Player1::kSpeed;
    const float slow = Player1::kSpeedButton1;
    const float d = kDiagonal;
    // ScrollStep(v) amounts to v * 32 / 191, so a ship crossing 191 pixels moves the target
    // through 32. With the scroll at 16 the view spans x = 16 to 176, and a ship outside it pushes
    // 1 more. In the shake row the ship is at 20 - 16 - 5 = -1 in the view, so it counts as
    // outside. The expected values are compared exactly, so the order of the float operations
    // matters.
    const Case cases[] = {
        {"right", B::Right, 96, 100, 16, v, 0, 16 + ScrollStep(v)},
        {"left", B::Left, 96, 100, 16, -v, 0, 16 - ScrollStep(v)},
        {"up", B::Up, 96, 100, 16, 0, -v, 16},
        {"down", B::Down, 96, 100, 16, 0, v, 16},
        {"up and right", B::Up | B::Right, 96, 100, 16, v * d, -v * d, 16 + d * ScrollStep(v)},
        {"down and left", B::Down | B::Left, 96, 100, 16, -v * d, v * d, 16 - d * ScrollStep(v)},
        {"up and down together cancel", B::Up | B::Down, 96, 100, 16, 0, 0, 16},
        {"left and right together cancel, and do not push", B::Left | B::Right, 96, 100, 16, 0, 0, 16},
        {"left and right with up: straight up", B::Left | B::Right | B::Up, 96, 100, 16, 0, -v, 16},
        {"all four", 0x0F, 96, 100, 16, 0, 0, 16},
        {"button 1 slows and fires", B::Right | B::Button1, 96, 100, 16, slow, 0, 16 + ScrollStep(slow), 6},
        {"button 3 fires at full speed", B::Right | B::Button3, 96, 100, 16, v, 0, 16 + ScrollStep(v), 6},
        {"button 2 alone does not fire", B::Button2, 96, 100, 16, 0, 0, 16},
        {"left of the view: pushed 1 more", B::Left, 10, 100, 16, -v, 0, 16 - ScrollStep(v) - 1},
        {"on the view's left edge: no push", B::Left, 16, 100, 16, -v, 0, 16 - ScrollStep(v)},
        {"right of the view: pushed 1 more", B::Right, 180, 100, 16, v, 0, 16 + ScrollStep(v) + 1},
        {"on the view's right edge: no push", B::Right, 176, 100, 16, v, 0, 16 + ScrollStep(v)},
        {"the shake counts in the view", B::Left, 20, 100, 16, -v, 0, 16 - ScrollStep(v) - 1, 0,
         PlayerState::Normal, 5},
        {"the push tests x before the move", B::Left, 17, 100, 16, -v, 0, 16 - ScrollStep(v)},
        {"the target stays at 0", B::Left, 4, 100, 0.5f, -v, 0, 0},
        {"the target stays at 32", B::Right, 188, 100, 31.9f, v, 0, 32},
        {"held at the left bound", B::Left, 5, 100, 16, -v, 0, 16 - ScrollStep(v) - 1},
        {"held at the bottom bound", B::Down, 96, 139, 16, 0, v, 16},
        {"shielded steers", B::Up, 96, 100, 16, 0, -v, 16, 0, PlayerState::Shielded},
        {"stage over does not", B::Up | B::Button1, 96, 100, 16, 0, 0, 16, 0, PlayerState::StageOver},
        {"dead does not", B::Right | B::Button1, 96, 100, 16, 0, 0, 16, 0, PlayerState::Dead},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().scroll = 16;
        play().scrollTarget = c.target;
        play().shakeX = c.shakeX;
        // Ten frames on the timer keep a shielded or dead ship in its state through the step.
        Player1* ship = AddPlayer1(c.x, c.y, c.state, 10);
        Input({c.byte});
        Step();
        EXPECT_EQ(ship->vx, c.vx) << c.what;
        EXPECT_EQ(ship->vy, c.vy) << c.what;
        // The velocity keeps its full value at a bound and only the position is held, within 4 to
        // 188 across and 4 to 140 down.
        EXPECT_EQ(ship->x, std::clamp(c.x + c.vx, 4.0f, 188.0f)) << c.what;
        EXPECT_EQ(ship->y, std::clamp(c.y + c.vy, 4.0f, 140.0f)) << c.what;
        EXPECT_EQ(play().scrollTarget, c.targetAfter) << c.what;
        EXPECT_EQ(CountOf<Shot>(TaskLayer::Shot), c.shots) << c.what;
        if (c.shots != 0) {
            // Made last, first in the layer: the left outer shot, from
            // where the ship has moved to.
            const Shot* shot = FirstOf<Shot>(TaskLayer::Shot);
            EXPECT_EQ(shot->x, ship->x - 8) << c.what;
            EXPECT_EQ(shot->y, ship->y) << c.what;
            EXPECT_EQ(LastSounds() & (1u << SoundEffectId::Shot), 1u << SoundEffectId::Shot) << c.what;
        }
    }
}

TEST_F(PlayerShip, LeansTowardTheMotionAndAlternatesUprightAtRest) {
    Player1* ship = AddPlayer1(96, 100);
    // Builds 12 frames of right, 12 without input and 6 of left. A resize fills only the added
    // elements, so the earlier frames keep their bytes.
    std::vector<std::uint8_t> bytes(12, InputBits::Right);
    bytes.resize(24, 0);
    bytes.resize(30, InputBits::Left);
    Input(bytes);
    std::vector<int> tilts;
    for (std::size_t f = 0; f < bytes.size(); ++f) {
        Step();
        tilts.push_back(ship->tilt);
    }
    // At rest the tilt falls by one a frame to 0, then goes to 1 and back, over and over. The last
    // rest frame leaves it at 1, so the first frame of left gives 0 and not -1.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9,   // right, held at 9
                                       8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 0, 1,   // back, then 0 and 1
                                       0,  -1, -2, -3, -4, -5};
    EXPECT_EQ(tilts, expected);
}

// The ship's life frame by frame: the timers are set in a frame and
// lowered at its end.
TEST_F(PlayerShip, FliesInIsShieldedDiesAndRespawnsOnExactFrames) {
    // Made directly and not with AddPlayer1, so that the state, timer and position are those the
    // constructor sets.
    Player1* ship = tasks().CreateBack<Player1>(TaskLayer::Player);
    play().current.rest = 2;
    struct Seen {
        PlayerState state;
        std::uint16_t timer;
        float x, y;
    };
    std::vector<Seen> seen;
    const auto step = [&] {
        Step();
        seen.push_back({ship->state, ship->stateTimer, ship->x, ship->y});
    };
    // The fly-in from the constructor's (32, 160), clamped to 140 first.
    float x = 32, y = 160;
    // The ship covers a sixteenth of the remaining way to (64, 80) each frame. The first step goes
    // from x = 32 to 34 and, with y clamped from 160 to 140, to y = 136.25. The sums follow the
    // ship's own order, because the positions are compared exactly.
    for (int f = 1; f <= 48; ++f) {
        step();
        y = std::min(y, 140.0f);
        x += (64 - x) * 0.0625f;
        y += (80 - y) * 0.0625f;
        EXPECT_EQ(seen.back().state, PlayerState::Respawn) << "frame " << f;
        EXPECT_EQ(seen.back().timer, 48 - f) << "frame " << f;
        EXPECT_EQ(seen.back().x, x) << "frame " << f;
        EXPECT_EQ(seen.back().y, y) << "frame " << f;
    }
    step();
    EXPECT_EQ(seen.back().state, PlayerState::Shielded);
    // The transition sets 150 and the end of the same frame lowers it to 149. It takes 149 more
    // steps to reach 0 and one further step to change the state.
    EXPECT_EQ(seen.back().timer, 149);
    EXPECT_EQ(seen.back().y, y) << "the transition frame does not fly";
    for (int f = 0; f < 149; ++f) step();
    EXPECT_EQ(seen.back().state, PlayerState::Shielded);
    EXPECT_EQ(seen.back().timer, 0);
    step();
    EXPECT_EQ(seen.back().state, PlayerState::Normal);

    // Placed on the ship as soon as it is Normal. A frame earlier the shield would have turned the
    // bullet into an item.
    AddBullet(ship->x, ship->y);
    step();
    EXPECT_EQ(seen.back().state, PlayerState::Dead);
    EXPECT_EQ(seen.back().timer, 47);
    for (int f = 0; f < 47; ++f) step();
    EXPECT_EQ(seen.back().state, PlayerState::Dead);
    EXPECT_EQ(seen.back().timer, 0);
    EXPECT_EQ(play().current.rest, 2) << "the life goes when the time is up";
    // This step finds the timer at 0, takes the life and starts the respawn. It sets 48 and lowers
    // it to 47 without flying, which is why 47 fly-in steps follow here and not the 48 of the
    // first entry.
    step();
    EXPECT_EQ(seen.back().state, PlayerState::Respawn);
    EXPECT_EQ(seen.back().timer, 47);
    EXPECT_EQ(seen.back().x, 32.0f) << "the transition frame sets the position only";
    EXPECT_EQ(seen.back().y, 160.0f);
    EXPECT_EQ(play().current.rest, 1);
    // 47 fly-in steps this time; the bullets are erased while it lasts.
    x = 32, y = 160;
    for (int f = 1; f <= 47; ++f) {
        // Added before the step and far from the ship, so its removal in that same step comes from
        // the respawn's erasing and not from a hit.
        if (f == 10) AddBullet(20, 20);
        step();
        y = std::min(y, 140.0f);
        x += (64 - x) * 0.0625f;
        y += (80 - y) * 0.0625f;
        if (f == 10) {
            EXPECT_EQ(CountOf<Bullet>(TaskLayer::EnemyBullet), 0);
            EXPECT_EQ(CountOf<BulletEraseEffect>(TaskLayer::Effect), 1);
        }
    }
    EXPECT_EQ(seen.back().state, PlayerState::Respawn);
    EXPECT_EQ(seen.back().timer, 0);
    EXPECT_EQ(seen.back().y, y);
    step();
    EXPECT_EQ(seen.back().state, PlayerState::Shielded);
    EXPECT_EQ(seen.back().timer, 149);
}

TEST_F(PlayerShip, TheRankRisesWhenTheGaugePasses128UpToRank128) {
    struct Case {
        const char* what;
        std::uint16_t rank;
        std::int16_t gauge;
        std::uint16_t rankAfter;
        std::int16_t gaugeAfter;
        bool burst;
    };
    // The gauge has to exceed 128, and what lies above is dropped: 129 and 200 both go to 0. At
    // rank 128 the rank stays, but the gauge is emptied and the burst is shown all the same.
    const Case cases[] = {
        {"a gauge of 128 is not full", 5, 128, 5, 128, false},
        {"past 128: one rank up", 5, 129, 6, 0, true},
        {"127 to the top rank", 127, 200, 128, 0, true},
        {"at the top the gauge still resets and shows", 128, 129, 128, 0, true},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.rank = c.rank;
        play().rankGauge = c.gauge;
        AddPlayer1(96, 100);
        Step();
        EXPECT_EQ(play().current.rank, c.rankAfter) << c.what;
        EXPECT_EQ(play().rankGauge, c.gaugeAfter) << c.what;
        EXPECT_EQ(CountOf<RankUpEffect>(TaskLayer::Effect), c.burst ? 1 : 0) << c.what;
        EXPECT_EQ(CountOf<RankUpParticle>(TaskLayer::Effect), c.burst ? 1 : 0) << c.what;
        EXPECT_EQ(CountOf<LineEffect>(TaskLayer::Effect), c.burst ? 16 : 0) << c.what;
        EXPECT_EQ(LastSounds(), 0u) << c.what << ": no sound";
        if (c.burst) {
            // The effect carries the rank after the rise, so the rank must be raised before the
            // effect is made.
            EXPECT_EQ(FirstOf<RankUpEffect>(TaskLayer::Effect)->rank, static_cast<std::int16_t>(c.rankAfter)) << c.what;
        }
    }
}

TEST_F(PlayerShip, ExtraLivesComeAtTheThresholdsOnePerCall) {
    struct Case {
        const char* what;
        std::uint32_t score;
        std::uint8_t given;
        bool life;
    };
    // The number of lives given so far picks the next threshold. With none given, a score of
    // 40,000,000 is compared with 8,000,000 and yields one life, even though it is past the second
    // threshold too. Counts of 6 and above, up to 255, have no threshold and must give nothing.
    const Case cases[] = {
        {"below the first", 7999999, 0, false},
        {"the first", 8000000, 0, true},
        {"the second needs 20,000,000", 19999999, 1, false},
        {"the second", 20000000, 1, true},
        {"two passed: still one", 40000000, 0, true},
        {"the sixth", 320000000, 5, true},
        {"none after the sixth", 4000000000u, 6, false},
        {"a replay's count past the table", 4000000000u, 200, false},
        {"the largest count", 4000000000u, 255, false},
    };
    for (const Case& c : cases) {
        StageStartRecord record{};
        // The counts under test are written after the Reset, which would otherwise overwrite them.
        record.Reset();
        record.score = c.score;
        record.extendsGiven = c.given;
        record.rest = 2;
        EXPECT_EQ(CheckExtend(record), c.life) << c.what;
        EXPECT_EQ(record.rest, c.life ? 3 : 2) << c.what;
        EXPECT_EQ(record.extendsGiven, c.life ? c.given + 1 : c.given) << c.what;
    }
}

TEST_F(PlayerShip, AScorePastTwoThresholdsGivesItsLivesOnConsecutiveFrames) {
    play().current.score = 20000000;
    play().current.rest = 2;
    AddPlayer1(96, 100);
    std::vector<int> rests, extends;
    std::vector<bool> sounds;
    Player1* ship = FirstOf<Player1>(TaskLayer::Player);
    for (int f = 0; f < 3; ++f) {
        Step();
        // Looked at on the first frame, when the text is still where the ship is and has not yet
        // risen.
        if (f == 0) {
            const ExtendEffect* text = FirstOf<ExtendEffect>(ExtendEffect::kLayer);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->x, ship->x);
            EXPECT_EQ(text->y, ship->y);
            EXPECT_EQ(text->vy, -1.0f) << "rising";
        }
        rests.push_back(play().current.rest);
        extends.push_back(play().current.extendsGiven);
        sounds.push_back((LastSounds() & kExtendSound) != 0);
    }
    // The score is past 8,000,000 and 20,000,000, so the first two frames give one life each, from
    // 2 to 3 to 4. The third finds the next threshold not reached and changes nothing.
    EXPECT_EQ(rests, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(extends, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(sounds, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(CountOf<ExtendEffect>(ExtendEffect::kLayer), 2);
    // A full pool keeps the life and the sound.
    ResetScene();
    play().current.score = 8000000;
    AddPlayer1(96, 100);
    // Leaves room for no ExtendEffect at all, so making the text fails while the life has to be
    // given all the same.
    LeaveRoomFor(sizeof(ExtendEffect), 0);
    Step();
    EXPECT_EQ(play().current.extendsGiven, 1);
    EXPECT_NE(LastSounds() & kExtendSound, 0u);
    EXPECT_EQ(CountOf<ExtendEffect>(ExtendEffect::kLayer), 0);
}

TEST_F(PlayerShip, ALostLifeCutsRankMedalsAndCrystalsAndFreesTheAnchors) {
    struct Case {
        const char* what;
        std::uint16_t rank;
        std::uint32_t medal, crystal;
        std::uint16_t rankAfter;
        std::uint32_t medalAfter, crystalAfter;
    };
    // The fractions are cut off: 100 * 7 / 8 = 87.5 gives 87, 10 * 2 / 3 gives 6 and 59 * 2 / 3
    // gives 39. In the last row 4,000,000,000 * 2 no longer fits in 32 bits, so the product has to
    // be formed in a wider type to reach 2,666,666,666.
    const Case cases[] = {
        {"to 7/8 and 2/3, truncated", 100, 10, 59, 87, 6, 39},
        {"small counts", 7, 1, 2, 6, 0, 1},
        {"nothing", 0, 0, 0, 0, 0, 0},
        {"large counts do not wrap", 128, 4000000000u, 4294967295u, 112, 2666666666u, 2863311530u},
    };
    for (const Case& c : cases) {
        ResetScene();
        StageStartRecord& r = play().current;
        r.rank = c.rank;
        r.medal = c.medal;
        r.crystal = c.crystal;
        r.energy = 30;
        r.rest = 3;
        play().rankGauge = 77;
        // Dead with no time left, so the life is taken and the cuts are made in the very next
        // step.
        Player1* ship = AddPlayer1(100, 50, PlayerState::Dead, 0);
        ship->anchors.Add(4, 0, 0, 7);
        ship->holder.Select(7);
        Step();
        EXPECT_EQ(r.rank, c.rankAfter) << c.what;
        EXPECT_EQ(r.medal, c.medalAfter) << c.what;
        EXPECT_EQ(r.crystal, c.crystalAfter) << c.what;
        EXPECT_EQ(r.energy, 256) << c.what;
        EXPECT_EQ(r.rest, 2) << c.what;
        EXPECT_EQ(play().rankGauge, 0) << c.what;
        EXPECT_TRUE(ship->anchors.Empty()) << c.what;
        EXPECT_EQ(ship->holder.weaponIndex, -1) << c.what;
        EXPECT_EQ(ship->holder.current, ship->holder.defaultWeapon) << c.what;
        EXPECT_EQ(ship->state, PlayerState::Respawn) << c.what;
        // The ship's own state hides the task's member of the same name, so the task's has to be
        // named with Task::. Running here means the ship stays in the task list for its next life.
        EXPECT_EQ(ship->Task::state, TaskState::Running) << c.what;
    }
}

TEST_F(PlayerShip, TheLastLifeHandsTheGameToTheContinueOfferOrInPracticeToTheGameOver) {
    struct Case {
        const char* what;
        std::uint8_t rest;
        std::uint8_t practice;
        int continues, gameOvers;
        std::uint8_t restAfter;
    };
    // The life is taken first and the result, read as a signed byte, decides. From 1 it becomes 0
    // and play goes on; from 0 it becomes -1, stored as 255, and the game is handed off. From 128,
    // read as -128, it wraps to 127, which is positive, so the ship respawns.
    const Case cases[] = {
        {"a spare ship left", 1, 0, 0, 0, 0},
        {"rest 0 offers the continue, which puts a game over in its place", 0, 0, 1, 1, 255},
        {"rest 0 in practice ends the game", 0, 1, 0, 1, 255},
        {"rest read signed: 255 is -1", 255, 0, 1, 1, 254},
        {"rest 128 is -128 and wraps to 127", 128, 0, 0, 0, 127},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.rest = c.rest;
        play().current.practice = c.practice;
        play().current.rank = 16;
        Player1* ship = AddPlayer1(100, 50, PlayerState::Dead, 0);
        Step();
        EXPECT_EQ(CountOf<Continue>(Continue::kLayer), c.continues) << c.what;
        EXPECT_EQ(CountOf<GameOver>(GameOver::kLayer), c.gameOvers) << c.what;
        EXPECT_EQ(play().current.rest, c.restAfter) << c.what;
        // Seven eighths of 16 is 14, so the rank shows that the cuts were made whether or not the
        // game was handed off.
        EXPECT_EQ(play().current.rank, 14) << c.what << ": the cuts happen in every case";
        const bool handedOff = c.continues + c.gameOvers != 0;
        EXPECT_EQ(ship->Task::state == TaskState::Dead, handedOff) << c.what;
        if (c.continues != 0) {
            EXPECT_EQ(play().pauseLock, 255) << c.what;
        }
    }
}

// Without room for the hand-off the game would go on with no ship and no
// end: the ship waits, Dead, and tries again every frame; the cuts happen
// once, when the hand-off is made.
TEST_F(PlayerShip, WithoutRoomForTheHandOffTheShipWaitsDeadAndTriesAgain) {
    for (std::uint8_t practice : {std::uint8_t{0}, std::uint8_t{1}}) {
        ResetScene();
        play().current.rest = 0;
        play().current.practice = practice;
        play().current.rank = 100;
        play().current.energy = 40;
        Player1* ship = AddPlayer1(100, 50, PlayerState::Dead, 0);
        // Fills the pool so that not one task of the type needed fits: the game over in practice,
        // the continue offer otherwise.
        LeaveRoomFor(practice != 0 ? sizeof(GameOver) : sizeof(Continue), 0);
        // Three failed tries in a row. The checks that follow must find the life, the rank and the
        // energy untouched, so nothing may be changed before the task has been made.
        Step(3);
        EXPECT_EQ(ship->state, PlayerState::Dead) << int(practice);
        EXPECT_EQ(ship->stateTimer, 0) << int(practice) << ": 1, lowered at the end of the frame";
        EXPECT_EQ(ship->Task::state, TaskState::Running) << int(practice);
        EXPECT_EQ(play().current.rest, 0) << int(practice);
        EXPECT_EQ(play().current.rank, 100) << int(practice);
        EXPECT_EQ(play().current.energy, 40) << int(practice);
        GiveRoomBack();
        Step();
        EXPECT_EQ(CountOf<GameOver>(GameOver::kLayer), 1) << int(practice) << ": directly or through the offer";
        EXPECT_EQ(CountOf<Continue>(Continue::kLayer), practice != 0 ? 0 : 1) << int(practice);
        EXPECT_EQ(play().current.rest, 255) << int(practice);
        // Seven eighths of 100 is 87. A cut on each failed try would have led on to 76 and then
        // 66.
        EXPECT_EQ(play().current.rank, 87) << int(practice) << ": cut once";
        EXPECT_EQ(play().current.energy, 256) << int(practice);
    }
}

TEST_F(PlayerShip, AimedBulletsAreMarkedWithoutWrappingTheDifference) {
    struct Case {
        const char* what;
        float toPlayer;  // degrees from the bullet to the ship
        float heading;
        bool aimed;
    };
    // The limit lies between 5.5 and 6.5 degrees. The two angles are subtracted as they stand: 179
    // and -179 differ by 358 and do not count as aimed, although the directions are only 2 degrees
    // apart.
    const Case cases[] = {
        {"straight at it", 30, 30, true},
        {"5.5 degrees off", 30, 35.5f, true},
        {"6.5 degrees off", 30, 36.5f, false},
        {"just below the half turn", 170, 175, true},
        {"179 against -179: 358 apart", -179, 179, false},
        {"away from it", 90, 270, false},
    };
    for (const Case& c : cases) {
        Bullet bullet(50, 50, c.heading, 2.0f, 0, 0);
        // Starts as the opposite of the expected result, so both setting and clearing the mark
        // must really be done.
        bullet.aimed = c.aimed ? 0 : 1;
        // Puts the ship 40 pixels from the bullet in the given direction. For 90 degrees that is
        // (50, 90), straight below it.
        const float px = 50 + CosDeg(c.toPlayer) * 40;
        const float py = 50 + SinDeg(c.toPlayer) * 40;
        EXPECT_EQ(MarkBulletAimedAtPlayer(bullet, px, py), c.aimed) << c.what;
        EXPECT_EQ(bullet.aimed, c.aimed ? 1 : 0) << c.what;
    }
}

TEST_F(PlayerShip, HalfTurnCellsComeFromTheFirstHalfOfTheCellsOnly) {
    struct Case {
        const char* what;
        float angle;
        std::int32_t cells, rows;
        std::int32_t x, y;  // -1: left as it was
    };
    // Sixteen cells make 22.5 degrees each, rounded to the nearest: 11.24 is still cell 0 and
    // 11.25 is cell 1, at 128 + 8 = 136. From 168.75 the count wraps to cell 0. With 8 cells in 4
    // rows, 100 degrees is cell 2 and a row holds two, so it is column 0 of the second row, y =
    // 48. Where a row would hold no cell, the coordinates stay untouched.
    const Case cases[] = {
        {"0 degrees", 0, 16, 1, 128, 40},
        {"half a cell on", 11.24f, 16, 1, 128, 40},
        {"the next cell", 11.25f, 16, 1, 136, 40},
        {"the last of the half", 168.74f, 16, 1, 184, 40},
        {"a half turn later: the first again", 168.75f, 16, 1, 128, 40},
        {"180 is 0", 180, 16, 1, 128, 40},
        {"negative angles", -11.26f, 16, 1, 184, 40},
        {"rows of 2", 100, 8, 4, 0, 48},
        {"no rows", 0, 16, 0, -1, -1},
        {"fewer cells than rows", 0, 1, 2, -1, -1},
        {"no cells", 0, 0, 1, -1, -1},
    };
    for (const Case& c : cases) {
        std::int32_t x = -1, y = -1;
        SpriteCellFromAngle180(x, y, c.angle, c.cells, c.rows, c.cells == 8 ? 0 : 128, c.cells == 8 ? 40 : 40, 8, 8);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
    std::set<std::int32_t> seen;
    // Two full turns in tenths of a degree, negative angles included, must reach columns 0 to 7
    // and none beyond.
    for (int tenth = -3600; tenth < 3600; ++tenth) {
        std::int32_t x = 0, y = 0;
        SpriteCellFromAngle180(x, y, static_cast<float>(tenth) / 10.0f, 16, 1, 0, 0, 1, 1);
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PlayerShip, EveryEnemyBulletIsErasedWhateverItsState) {
    // A null task list must be accepted and do nothing.
    EraseAllEnemyBullets(nullptr);
    AddEnemy(50, 50, 100);
    Bullet* live = AddBullet(10, 10);
    Bullet* dead = AddBullet(20, 20);
    dead->state = TaskState::Dead;
    // A task of another type between the bullets. The walk has to go past it to reach the last
    // bullet, and the count of three effects shows that it gets none itself.
    tasks().CreateBack<IdleTask>(TaskLayer::EnemyBullet);
    Bullet* last = AddBullet(30, 30);
    tasks().CreateBack<IdleTask>(TaskLayer::Ui);
    EraseAllEnemyBullets(&tasks());
    EXPECT_EQ(live->state, TaskState::Dead);
    EXPECT_EQ(last->state, TaskState::Dead);
    EXPECT_EQ(CountOf<BulletEraseEffect>(TaskLayer::Effect), 3) << "the dead one is erased again";
    EXPECT_EQ(tasks().FirstInLayer(TaskLayer::Enemy)->state, TaskState::Running);
}

// ---- drawing ----------------------------------------------------------------

TEST_F(PlayerShip, TheShipCellFollowsTheTiltAndNothingIsDrawnWhileDead) {
    UsePatternSheets();
    play().scroll = 16;
    struct Case {
        std::int8_t tilt;
        int column;
    };
    // The column is 3 plus the tilt divided by 3, cut toward zero. So -8 gives -2 and column 1,
    // everything from -2 to 2 gives the upright column 3, and only a full tilt of 9 reaches the
    // outer columns.
    const Case cases[] = {{-9, 0}, {-8, 1}, {-6, 1}, {-5, 2}, {-3, 2}, {-2, 3}, {0, 3},
                          {2, 3},  {3, 4},  {5, 4},  {6, 5},  {8, 5},  {9, 6}};
    Player1* ship = AddPlayer1(80.7f, 70.2f);
    ship->frame = 1;
    for (const Case& c : cases) {
        ship->tilt = c.tilt;
        DrawLayers(TaskLayer::Player, TaskLayer::Player);
        // The scroll is taken off and the fraction dropped before half the cell is subtracted:
        // 80.7 - 16 = 64.7 gives 64, and 64 - 16 = 48 is the left edge.
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 32 * c.column, 176, 32, 32, 64 - 16, 70 - 16)) << int(c.tilt);
        EXPECT_EQ(LitPixels(), 32 * 32) << int(c.tilt);
    }
    ship->state = PlayerState::Dead;
    // The frame is still 1, an odd one, so an anchored ship would show its rope here if it were
    // alive.
    ship->anchors.Add(1, 10, 10, 0);
    DrawLayers(TaskLayer::Player, TaskLayer::Player);
    EXPECT_EQ(LitPixels(), 0) << "not even the rope";
}

TEST_F(PlayerShip, ShieldedTheShipFlashesEveryFourthFrameUnderItsTurningShield) {
    UsePatternSheets();
    play().scroll = 0;
    Player1* ship = AddPlayer1(80, 70, PlayerState::Shielded, 100);
    struct Case {
        const char* what;
        std::int32_t frame;
        std::uint32_t playTime;
        std::int8_t anim;
        bool flash, shield;
        std::int8_t animAfter;
    };
    // The flash comes on multiples of 4 of the ship's frame and the shield on odd play time,
    // independently of each other. The shield's animation counter moves only when the shield is
    // drawn, and goes from 31 back to 0.
    const Case cases[] = {
        {"flash, no shield on even play time", 4, 10, 5, true, false, 5},
        {"the ship, no shield", 5, 10, 5, false, false, 5},
        {"shield cell 2 on odd play time", 5, 11, 5, false, true, 6},
        {"the last cell, then the first", 6, 11, 31, false, true, 0},
        {"flash and shield", 8, 11, 0, true, true, 1},
    };
    for (const Case& c : cases) {
        ship->frame = c.frame;
        PlayTime() = c.playTime;
        ship->shieldAnim = c.anim;
        DrawLayers(TaskLayer::Player, TaskLayer::Player);
        EXPECT_EQ(ship->shieldAnim, c.animAfter) << c.what;
        const std::vector<int> counts = ColourCounts();
        // The shield is tested first because it covers the whole 32 x 32 ship. Its 40 x 40 square
        // reaches from 60 to 99 across and from 50 to 89 down, and the two corners are probed.
        if (c.shield) {
            // The 16 x 16 cell stretched to 40 x 40 round the ship.
            EXPECT_EQ(LitPixels(), 40 * 40) << c.what;
            EXPECT_NE(PixelAt(gs.screen, 80 - 20, 70 - 20), 0) << c.what;
            EXPECT_NE(PixelAt(gs.screen, 80 + 19, 70 + 19), 0) << c.what;
        } else if (c.flash) {
            EXPECT_EQ(counts[1], 32 * 32) << c.what << ": the ship in colour 1";
        } else {
            EXPECT_TRUE(ScreenShows(gs.commonSheet, 96, 176, 32, 32, 64, 54)) << c.what;
        }
    }
}

TEST_F(PlayerShip, TheRopeShowsOnOddFramesBrightWhileEnergyLasts) {
    UsePatternSheets();
    play().scroll = 0;
    struct Case {
        const char* what;
        std::int32_t frame;
        std::uint16_t energy;
        bool anchored;
        int colour;  // 0: no rope
    };
    const Case cases[] = {
        {"odd frame, energy left", 3, 100, true, 8},
        {"even frame", 4, 100, true, 0},
        {"no energy: dull", 3, 0, true, 5},
        {"nothing anchored", 3, 100, false, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        // Called again after the scene reset, so that each case draws from the pattern sheets.
        UsePatternSheets();
        play().scroll = 0;
        play().current.energy = c.energy;
        Player1* ship = AddPlayer1(100, 120);
        // The ship cell is drawn over the rope's first links; the rope
        // reaches far beyond it.
        ship->rope.SetLine(20, 20, 100, 120);
        if (c.anchored) ship->anchors.Add(1, 20, 20, 0);
        ship->frame = c.frame;
        DrawLayers(TaskLayer::Player, TaskLayer::Player);
        // A link of the rope's far part, clear of the ship.
        EXPECT_EQ(PixelAt(gs.screen, 40, 44), c.colour) << c.what;
        if (c.colour != 0) {
            EXPECT_GT(ColourCounts()[c.colour], 100) << c.what;
        }
    }
}

TEST_F(PlayerShip, TheHitMarkerShowsWhileTheShipCanBeHit) {
    UsePatternSheets();
    play().scroll = 10;
    play().shakeX = 1.5f;
    play().shakeY = -0.5f;
    Player1* ship = AddPlayer1(90.2f, 60.9f);
    // The scroll and the shake together take off 11.5: 90.2 - 11.5 = 78.7 gives 78, less half the
    // 8-pixel cell is 74. The vertical shake of -0.5 adds to y, so 61.4 gives 61 and the top is
    // 57.
    const int left = static_cast<int>(90.2f - 11.5f) - 4;
    const int top = static_cast<int>(60.9f + 0.5f) - 4;
    for (PlayerState state : {PlayerState::Normal, PlayerState::Shielded, PlayerState::Dead, PlayerState::Respawn,
                              PlayerState::StageOver}) {
        ship->state = state;
        ClearScreen();
        ship->DrawHitMarker();
        const bool shown = state == PlayerState::Normal || state == PlayerState::Shielded;
        EXPECT_EQ(LitPixels(), shown ? 64 : 0) << int(state);
        if (shown) {
            EXPECT_TRUE(ScreenShows(gs.commonSheet, 248, 184, 8, 8, left, top)) << int(state);
        }
    }
}

TEST_F(PlayerShip, TheGaugeArcIsDotsEveryFourDegreesOnOddPlayTimeFrames) {
    play().scroll = 0;
    Player1* ship = AddPlayer1(80, 70);
    struct Case {
        const char* what;
        std::uint32_t playTime;
        std::int32_t arc;
        int lit;
    };
    // Dots at 270 and 274 degrees, radius 16: straight up, then one
    // pixel over; an arc of 1 degree is one dot.
    const Case cases[] = {
        {"even play time", 10, 360, 0},
        {"no arc", 11, 0, 0},
        {"one dot", 11, 1, 4},
        {"one dot up to 4 degrees", 11, 4, 4},
        {"two dots", 11, 5, 6},
    };
    for (const Case& c : cases) {
        PlayTime() = c.playTime;
        ClearScreen();
        ship->DrawGaugeArc(16, 270, c.arc, 4);
        EXPECT_EQ(LitPixels(), c.lit) << c.what;
        EXPECT_EQ(ColourCounts()[4], c.lit) << c.what;
        if (c.lit != 0) {
            EXPECT_EQ(PixelAt(gs.screen, 79, 53), 4) << c.what << ": straight up first";
        }
    }
}

}  // namespace
