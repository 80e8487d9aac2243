// The status display and the boss gauge, drawn by the draw pass of layer 15
// and compared pixel for pixel with pictures put together from the
// display's layout: where each text and icon stands and when it shows (the
// corner blinks, the slide, the replay mark, the paused counters), and the
// gauge's slide and bar through the boss's own refresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PlaySceneFixture.h"
#include "StatusLayout.h"
#include "frontend/ScoreRecord.h"
#include "play/Frame.h"
#include "play/PlayerEventEffects.h"
#include "play/ShieldFrame.h"

namespace {

// Draws the status display and the boss gauge at chosen play times and checks the screen. For the
// display, each case sets the play state, draws the Ui layer and builds the picture it expects
// with StatusLayout; for the gauge, pixels are counted. Blinking follows the play-time counter, so
// that is set before a draw. Drawing also moves the score along its slide, so cases about other
// things put it back at rest first. The last two tests step whole frames instead, to follow the
// gauge's movement.
class StatusDisplay : public PlaySceneFixture {
public:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UsePatternSheets();
    }
    // Returns a reference, so a test sets the clock by assigning to the call.
    std::uint32_t& PlayTime() { return gs.config.battleReport[BattleReportCounters::PlayTime]; }
    Frame* AddFrame() { return tasks().CreateFront<Frame>(Frame::kLayer); }
    // The display drawn at play time t with the score resting at x 0.
    void DrawAt(Frame* frame, std::uint32_t t) {
        PlayTime() = t;
        // 0 is where the slide ends, so drawing from there leaves the score in place and the
        // expected picture can use x 0.
        frame->scoreX = 0.0f;
        DrawLayers(TaskLayer::Ui, TaskLayer::Ui);
    }
};

TEST_F(StatusDisplay, TheCornersBlinkWhileTheShipIsInThemAndTheLivesShowWhenTheShipIsShieldedOrComingBack) {
    enum class Ship { None, Real, DecoyOnly };
    struct Case {
        const char* what;
        Ship ship;
        float x, y;
        PlayerState state;
        std::uint32_t t;
        bool extend;
        bool lives, energy, score;
    };
    // The two corners blink in opposite phase. With the ship low on the left, energy and lives
    // show on even play times; with it high on the left, the score shows on odd ones. A ship
    // exactly at x 80 or y 100 is already outside the lower corner, and one at x 90 or y 24
    // outside the upper.
    const Case cases[] = {
        {"(40, 120), even frame", Ship::Real, 40, 120, PlayerState::Normal, 10, false, false, true, true},
        {"(40, 120), odd frame", Ship::Real, 40, 120, PlayerState::Normal, 11, false, false, false, true},
        {"(40, 120), shielded, even", Ship::Real, 40, 120, PlayerState::Shielded, 10, false, true, true, true},
        {"(40, 120), shielded, odd", Ship::Real, 40, 120, PlayerState::Shielded, 11, false, false, false, true},
        {"(40, 120), respawning, even", Ship::Real, 40, 120, PlayerState::Respawn, 10, false, true, true, true},
        {"(40, 120), dead: no lives", Ship::Real, 40, 120, PlayerState::Dead, 10, false, false, true, true},
        {"(120, 120), shielded, odd", Ship::Real, 120, 120, PlayerState::Shielded, 11, false, true, true, true},
        {"x 80 is out of the corner", Ship::Real, 80, 120, PlayerState::Normal, 11, false, false, true, true},
        {"y 100 is out of the corner", Ship::Real, 40, 100, PlayerState::Normal, 11, false, false, true, true},
        {"an extra life shows the lives, blink or not", Ship::Real, 40, 120, PlayerState::Normal, 11, true, true,
         false, true},
        {"(40, 20), even frame: no score", Ship::Real, 40, 20, PlayerState::Normal, 10, false, false, true, false},
        {"(40, 20), odd frame", Ship::Real, 40, 20, PlayerState::Normal, 11, false, false, true, true},
        {"x 90 is out of the score's corner", Ship::Real, 90, 20, PlayerState::Normal, 10, false, false, true, true},
        {"y 24 is out of the score's corner", Ship::Real, 40, 24, PlayerState::Normal, 10, false, false, true, true},
        {"no ship: the score alone", Ship::None, 0, 0, PlayerState::Normal, 11, false, false, false, true},
        {"the decoy is not followed", Ship::DecoyOnly, 40, 20, PlayerState::Normal, 10, false, false, false, true},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.score = 9876543;
        play().current.rest = 2;
        play().current.energy = 345;
        if (c.ship != Ship::None) {
            // The third argument marks the ship as a decoy. The display then behaves as if there
            // were no ship: no energy, and the score without a blink.
            AddShip(c.x, c.y, c.ship == Ship::DecoyOnly ? 1 : 0)->state = c.state;
        }
        if (c.extend) tasks().CreateBack<ExtendEffect>(ExtendEffect::kLayer, 40.0f, 100.0f);
        Frame* frame = AddFrame();
        DrawAt(frame, c.t);
        StatusLayout expected(gs);
        // Only the parts that should show are put into the expected picture. The whole screen is
        // compared, so a part drawn when it should be hidden fails as well.
        if (c.lives) expected.Lives(2);
        if (c.energy) expected.Energy(c.t, 345);
        if (c.score) expected.Score(0, 9876543);
        EXPECT_TRUE(expected.Matches(gs.screen)) << c.what;
    }
}

TEST_F(StatusDisplay, TheScoreSlidesInFromMinusSixteenAndWaitsWhileItBlinksOff) {
    SceneShip* ship = AddShip(40.0f, 20.0f);
    Frame* frame = AddFrame();
    EXPECT_EQ(frame->scoreX, -16.0f);
    // The expected x is carried along by hand. The display draws first and moves afterwards, so
    // the first visible score stands at -16, the next at -14, then -12.25.
    float x = -16.0f;
    for (std::uint32_t t = 100; t < 140; ++t) {
        PlayTime() = t;
        DrawLayers(TaskLayer::Ui, TaskLayer::Ui);
        StatusLayout expected(gs);
        expected.Energy(t, 256);
        if (t % 2 != 0) {
            // The fraction is cut off toward zero, so -12.25 is drawn at -12.
            expected.Score(static_cast<int>(x), 0);
            x += (0.0f - x) * 0.125f;
        }
        EXPECT_TRUE(expected.Matches(gs.screen)) << t;
        // Checked on the hidden frames too: x must not move while the score is blinked off.
        EXPECT_EQ(frame->scoreX, x) << t;
    }
    // Out of the corner it slides on every frame and comes to rest at 0.
    ship->x = 120.0f;
    PlayTime() = 7;
    // Each draw closes an eighth of the distance, so x nears 0 without any set end. Once it is
    // above -1 it is drawn at 0, and 200 draws are far more than that takes.
    for (int i = 0; i < 200; ++i) DrawLayers(TaskLayer::Ui, TaskLayer::Ui);
    StatusLayout rest(gs);
    rest.Energy(7, 256);
    rest.Score(0, 0);
    EXPECT_TRUE(rest.Matches(gs.screen));
}

TEST_F(StatusDisplay, TheReplayMarkBlinksWhileAReplayIsWatchedButNotInTheAttractDemo) {
    struct Case {
        const char* what;
        std::uint8_t playback, demo;
        std::uint32_t t;
        bool mark;
    };
    const Case cases[] = {
        {"a replay, odd frame", 1, 0, 11, true},
        {"a replay, even frame", 1, 0, 12, false},
        {"the attract demo", 1, 1, 11, false},
        {"no replay", 0, 0, 11, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().replayPlayback = c.playback;
        play().demo = c.demo;
        DrawAt(AddFrame(), c.t);
        StatusLayout expected(gs);
        // There is no ship in this scene, so the score is the only thing expected besides the
        // mark.
        expected.Score(0, 0);
        // The mark needs playback on, demo off and an odd play time; each other row of the table
        // breaks one of the three.
        if (c.mark) expected.Text(60, 8, "replay");
        EXPECT_TRUE(expected.Matches(gs.screen)) << c.what;
    }
}

TEST_F(StatusDisplay, PausedItShowsEveryCounterWhereTheLayoutPutsThem) {
    struct Case {
        const char* what;
        std::uint8_t level, mode, stage, practice;
        std::uint32_t hi, stageHi;
        const char* levelName;
    };
    const Case cases[] = {
        {"Hard with the Bomb ship", 2, 1, 3, 0, 555000, 44400, "Hard"},
        {"in practice: no stage score", 2, 1, 3, 1, 555000, 44400, "Hard"},
        {"Easy with the Fixed ship on the last stage", 0, 4, 5, 0, 1234, 5678, "Easy"},
        {"level 7: '-' and no high scores", 7, 1, 3, 0, 0, 0, "-"},
        {"ship type 9: no high scores", 1, 9, 3, 0, 0, 0, "Normal"},
        {"stage 9: no stage high score", 1, 2, 9, 0, 777, 0, "Normal"},
    };
    for (const Case& c : cases) {
        ResetScene();
        for (HiScoreTable& table : gs.hiScores) table.SetDefaults();
        // The guard keeps the set-up from writing to another ship's table. Level 1 with ship type
        // 9 would give index 14, which belongs to level 2 with type 4.
        if (c.level < 4 && c.mode < 5) {
            gs.hiScores[c.level * 5 + c.mode].entries[0].score = c.hi;
            // The first 20 tables are one per level and ship, and after them come nine per pair,
            // one for each stage. Level 2, ship 1, stage 3 is 20 + 11 * 9 + 3 = 122. Stage 9 of
            // pair 7 would land on 92, which is stage 0 of pair 8.
            if (c.stage < 9) gs.hiScores[20 + (c.level * 5 + c.mode) * 9 + c.stage].entries[0].score = c.stageHi;
        }
        PlayState& p = play();
        p.level = c.level;
        p.mode = c.mode;
        p.current.stage = c.stage;
        p.current.practice = c.practice;
        p.current.score = 4242424;
        p.stageScore = 31337;
        p.current.rest = 1;
        p.current.energy = 512;
        p.current.crystal = 86;
        p.current.medal = 12;
        p.current.rank = 37;
        p.rankGauge = 64;
        // A task on the Pause layer is all that makes the display count as paused here; no flag in
        // the play state is set.
        tasks().CreateBack<IdleTask>(TaskLayer::Pause);
        // The ship sits in both corners: paused, everything shows all the same
        // but the score, which keeps its blink.
        AddShip(40.0f, 20.0f);
        Frame* frame = AddFrame();
        // One odd and one even play time: lives and energy must show in both, the score only at
        // 77.
        for (std::uint32_t t : {77u, 78u}) {
            DrawAt(frame, t);
            StatusLayout expected(gs);
            expected.Lives(1);
            expected.Energy(t, 512);
            if (t % 2 != 0) expected.Score(0, 4242424);
            expected.Paused(t, c.practice != 0, 31337, c.hi, c.stageHi, 86, 12, c.levelName, 37, 64);
            EXPECT_TRUE(expected.Matches(gs.screen)) << c.what << " at play time " << t;
        }
    }
}

// ---- the boss gauge ---------------------------------------------------------

TEST_F(StatusDisplay, TheGaugeIsValueTimesOneHundredFiftyOverMaxAndNothingForAnEmptyOne) {
    struct Case {
        const char* what;
        std::int32_t value, max;
        int bar;  // pixels of colour 1 on the gauge's row
    };
    // The bar is value * 150 / max, so 40 of 100 gives 60. 20000000 * 150 is 3000000000, too big
    // for a signed 32-bit integer, and must still give 100. 200 of 100 asks for 300 pixels, but
    // from x 5 only 155 fit on the screen. With max 0 there must be no division.
    const Case cases[] = {
        {"40 of 100", 40, 100, 60},
        {"full", 100, 100, 150},
        {"1 of 3 rounds down", 1, 3, 50},
        {"a dying boss's negative hp draws no bar", -50, 100, 0},
        {"0 draws no bar", 0, 100, 0},
        {"max 0: the background line only", 40, 0, 0},
        {"hp past 32 bits when multiplied", 20000000, 30000000, 100},
        {"more than full runs to the screen's edge", 200, 100, 155},
    };
    for (const Case& c : cases) {
        for (std::uint32_t t : {20u, 21u}) {
            ResetScene();
            auto* gauge = tasks().CreateFront<ShieldFrame>(ShieldFrame::kLayer);
            gauge->value = c.value;
            gauge->max = c.max;
            // The row is the whole part of y, so 10.75 draws on row 10.
            gauge->y = 10.75f;
            PlayTime() = t;
            DrawLayers(TaskLayer::Ui, TaskLayer::Ui);
            int bar = 0, back = 0;
            for (int x = 0; x < 160; ++x) {
                const std::uint8_t px = PixelAt(gs.screen, x, 10);
                // Colour 1 counts only inside the expected span, so a bar of the right length in
                // the wrong place comes up short.
                bar += px == 1 && x >= 5 && x < 5 + c.bar;
                back += px == 2;
            }
            // The background shows on odd play times only and fills what the bar leaves of the
            // 150. The overfull bar of 155 would make this -5, hence the limit at 0.
            const int background = t % 2 != 0 ? std::max(0, 150 - c.bar) : 0;
            EXPECT_EQ(bar, c.bar) << c.what << " at play time " << t;
            EXPECT_EQ(back, background) << c.what << " at play time " << t;
            // Counts the whole screen, so anything lit on another row or outside the span is
            // caught.
            EXPECT_EQ(LitPixels(), c.bar + background) << c.what << " at play time " << t;
        }
    }
}

TEST_F(StatusDisplay, TheGaugeSlidesInWhileTheBossRefreshesItAndAwayOnceTheRefreshesStop) {
    SceneEnemy<1>* boss = AddEnemy(96.0f, 40.0f, 40);
    boss->shieldMaxHp = 100;
    boss->shieldTimeLimit = 1000;
    boss->hurtsPlayer = 0;
    Step();
    ShieldFrame* gauge = FirstOf<ShieldFrame>(TaskLayer::Ui);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->value, 1) << "made on the boss's frame 0, value 1 of 1";
    // Each refresh holds the gauge for 120 frames and it eases to row 10.
    float y = -4.0f + (10.0f - -4.0f) * 0.125f;
    EXPECT_EQ(gauge->y, y);
    for (int i = 0; i < 30; ++i) {
        Step();
        // Each step closes an eighth of the distance to row 10: from -4 to -2.25, then to
        // -0.71875. The same float arithmetic as the gauge's allows an exact comparison.
        y += (10.0f - y) * 0.125f;
        EXPECT_EQ(gauge->y, y) << i;
        EXPECT_EQ(gauge->value, 40);
        EXPECT_EQ(gauge->max, 100);
        // A refresh sets 120 and the gauge takes one off in the same frame, so while the boss
        // lives the timer is found at 119 after each step.
        EXPECT_EQ(gauge->timer, 119);
    }
    // The boss goes: 119 more frames shown, then up and gone once past row
    // -7.
    boss->Task::state = TaskState::Dead;
    int frames = 0;
    while (frames < 500) {
        Step();
        ++frames;
        // The gauge aims at -8 although it ends at -7, because easing never quite reaches its
        // target and would hang just short of it. From near row 10 the way up takes about 22
        // moves, ending around frame 141.
        y += ((frames < 120 ? 10.0f : -8.0f) - y) * 0.125f;
        ASSERT_EQ(gauge->y, y) << frames;
        // Leaves the loop in the very frame the gauge dies, since a later step could remove it and
        // make the pointer unusable. After the loop only y and frames are read.
        if (gauge->state == TaskState::Dead) break;
        EXPECT_GT(y, -7.0f) << frames;
    }
    EXPECT_LE(y, -7.0f);
    EXPECT_GT(frames, 120);
    EXPECT_LT(frames, 200);
}

TEST_F(StatusDisplay, AGaugeAtZeroSlidesAwayAtOnce) {
    auto* gauge = tasks().CreateFront<ShieldFrame>(ShieldFrame::kLayer);
    gauge->value = 0;
    Step();
    // One step goes from -4 to -4.5, already upward. The timer still holds 119, so an empty gauge
    // leaves without waiting for it to run out.
    EXPECT_EQ(gauge->y, -4.0f + (-8.0f - -4.0f) * 0.125f);
    EXPECT_EQ(gauge->timer, 119);
}

}  // namespace
