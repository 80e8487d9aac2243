// The homing, physical and lightning bullets: the steering, the tail that
// hits, the shootable bullet in the real enemy frame, and the sparks that the
// position alone decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/ExplosionEffects.h"
#include "play/ExplosionParticles.h"
#include "play/HomingBullet.h"
#include "play/LightningBullet.h"
#include "play/ObjectLookups.h"
#include "play/PhysicalBullet.h"

namespace {

// Checks three kinds of enemy bullet and the effects they leave behind. Some tests call Update or
// Draw on a single bullet, which isolates its own rules; others run whole frames through Step, so
// that shots, sounds, score and removal take part. Expected motion is worked out again here with
// the same float operations, which is why many comparisons are exact. Drawing is judged by pixels,
// either by counting colours or by matching a sheet cell against a place on the screen.
constexpr std::uint32_t kHitSound = 1u << SoundEffectId::Hit;
// LastSounds() has one bit per sound id, so comparing it for equality with these masks also proves
// that no other sound was played.
constexpr std::uint32_t kBreakSound = 1u << SoundEffectId::Break;

// The turn between two headings, the short way round.
float TurnBetween(float a, float b) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and both
    // corrections are needed. From 350 to 10 it gives -340, which becomes 20; from 10 to 350 it
    // gives 340, which becomes -20, and the result is 20 again.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return std::fabs(d);
}

class SpecialBullets : public PlaySceneFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, because the pattern sheets are put into the state it
        // prepares.
        PlaySceneFixture::SetUp();
        UsePatternSheets();
    }
};

TEST_F(SpecialBullets, AHomingBulletBrakesAimsOnItsFrameKeepingThatVelocityThenSteers) {
    struct Case {
        const char* what;
        std::int32_t homingStart, homingFrames;
        bool ship;
    };
    const Case cases[] = {
        {"aims in its first update", 0, 20, true},
        {"brakes for three frames, then aims", 3, 20, true},
        {"homingFrames 0: aims but never steers", 2, 0, true},
        {"no ship: keeps its heading", 2, 20, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        if (c.ship) AddShip(100, 20);  // straight above the bullet's path
        HomingBullet* b = tasks().CreateBack<HomingBullet>(TaskLayer::EnemyBullet, 60.0f, 100.0f, 0.0f, 2.0f,
                                                           c.homingStart, c.homingFrames, 5);
        // Repeats the braking in float, one factor of 0.95 per update. With homingStart 3 the
        // speed goes 2, 1.9, 1.805, 1.71475 while the heading stays at 0.
        float vx = 2.0f;
        for (std::int32_t f = 0; f < c.homingStart; ++f) {
            b->Update();
            vx *= 0.95f;
            EXPECT_EQ(b->vx, vx) << c.what << ": braking on frame " << f;
            EXPECT_EQ(b->heading, 0.0f) << c.what;
        }
        // The bullet aims from where it stands before it moves, so the position is saved ahead of
        // the update. With homingStart 0 the ship is 40 to the right and 80 up, a heading about 63
        // degrees above the horizontal.
        const float x = b->x, y = b->y;
        b->Update();
        EXPECT_EQ(b->vx, vx) << c.what << ": the aiming frame keeps its velocity";
        EXPECT_EQ(b->x, x + vx) << c.what;
        const float aim = c.ship ? Atan2Deg(20.0f - y, 100.0f - x) : 0.0f;
        EXPECT_EQ(b->heading, aim) << c.what;
        b->Update();
        // With no steering frames the counter stays at 0 and does not go negative, and the new
        // heading never reaches the velocity.
        if (c.homingFrames == 0) {
            EXPECT_EQ(b->vx, vx) << c.what << ": flies on along its launch direction";
            EXPECT_EQ(b->vy, 0.0f) << c.what;
            EXPECT_EQ(b->homingFrames, 0) << c.what;
        } else {
            EXPECT_EQ(b->homingFrames, c.homingFrames - 1) << c.what;
            // Steering uses the launch speed of 2, not the braked one: after three braking frames
            // the speed jumps from 1.71475 back to 2.
            const Velocity v = VelocityFromAngle(b->heading, 2.0f);
            EXPECT_EQ(b->vx, v.vx) << c.what << ": at its own speed along the heading";
            EXPECT_EQ(b->vy, v.vy) << c.what;
            if (!c.ship) {
                EXPECT_EQ(b->heading, 0.0f) << c.what;
            }
        }
    }
}

TEST_F(SpecialBullets, SteeringTurnsAtMostTwoDegreesAFrameSoTurningBackTakesNinetyFrames) {
    // No ship when it aims, so it keeps flying away; then the ship appears
    // straight behind it. It flies slowly, so that its turning circle hardly
    // moves the direction to the ship.
    HomingBullet* b = tasks().CreateBack<HomingBullet>(TaskLayer::EnemyBullet, 150.0f, 72.0f, 0.0f, 0.1f, 0, 500, 0);
    // With homingStart 0 this update is the aiming frame, and without a ship it leaves the heading
    // at 0. Were the ship added first, the bullet would aim straight at it and there would be no
    // turn to measure.
    b->Update();
    SceneShip* ship = AddShip(10, 72);
    int frames = 0;
    bool pointsBack = false;
    // The limit of 300 ends the loop if the bullet never comes round; pointsBack then fails the
    // test.
    while (!pointsBack && frames < 300) {
        const float heading = b->heading;
        // Measured before the update, from the position the bullet steers from.
        const float toShip = Atan2Deg(ship->y - b->y, ship->x - b->x);
        b->Update();
        ++frames;
        // The extra 0.0001 leaves room for float rounding in the heading.
        EXPECT_LE(TurnBetween(heading, b->heading), 2.0001f) << "frame " << frames;
        pointsBack = TurnBetween(b->heading, toShip) < 0.001f;
    }
    EXPECT_TRUE(pointsBack);
    // A half turn of 180 degrees at 2 a frame takes 90 frames. The window is a little wider
    // because the direction to the ship shifts slightly while the bullet circles.
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 93);
    // Each steering update uses up one of the 500 frames, but the aiming update before the loop
    // used none; 90 turns would leave 410.
    EXPECT_EQ(b->homingFrames, 500 - frames);
}

TEST_F(SpecialBullets, AHomingBulletLeavesAnAfterimageEveryFrameWhateverTheTaskCount) {
    AddShip(96, 130);
    HomingBullet* b = tasks().CreateBack<HomingBullet>(TaskLayer::EnemyBullet, 96.0f, 20.0f, 90.0f, 1.0f, 10, 30, 0);
    // 700 tasks is beyond the 640 at which lightning bullets stop shedding sparks; afterimages
    // must go on all the same.
    FillTasksTo(700);
    for (int f = 1; f <= 12; ++f) {
        // The afterimage is left where the bullet stood before its move, so the position is taken
        // before the step.
        const float x = b->x, y = b->y;
        Step();
        int shown = 0;
        const HomingBulletEffect* newest = nullptr;
        for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
             t = t->next) {
            if (auto* e = dynamic_cast<HomingBulletEffect*>(t)) {
                // New effects join at the back of the layer, so the last one met on the walk is
                // the newest.
                newest = e;
                // A finished afterimage may still be in the list for a while, so dead ones are
                // left out of the count.
                shown += e->state != TaskState::Dead ? 1 : 0;
            }
        }
        EXPECT_EQ(shown, std::min(f, 9)) << "frame " << f << ": each lives 9 updates";
        ASSERT_NE(newest, nullptr);
        EXPECT_EQ(newest->x, x) << "at the back of layer 5, where the bullet stood";
        EXPECT_EQ(newest->y, y);
        EXPECT_EQ(newest->vx, 0.0f);
    }
}

TEST_F(SpecialBullets, TheAfterimageDarkensThroughThreeColoursAndShowsEveryOtherFrame) {
    struct Case {
        std::int32_t frame;
        std::uint32_t playTime;
        int colour;  // 0: not shown
    };
    // Frames 0 and 1 use colour 1, 2 to 4 colour 2, and 5 to 8 colour 3. The blink goes by the
    // parity of the play time, not by the effect's own frame: frame 1 shows at play time 2, while
    // frame 0 is hidden at play time 1.
    const Case cases[] = {{0, 0, 1}, {1, 2, 1}, {2, 0, 2}, {4, 0, 2}, {5, 0, 3}, {8, 0, 3}, {0, 1, 0}, {5, 7, 0}};
    for (const Case& c : cases) {
        HomingBulletEffect e(96.0f, 72.0f);
        e.frame = c.frame;
        gs.config.battleReport[BattleReportCounters::PlayTime] = c.playTime;
        ClearScreen();
        e.Draw();
        const std::vector<int> colours = ColourCounts();
        const std::string what = "frame " + std::to_string(c.frame) + ", play time " + std::to_string(c.playTime);
        if (c.colour == 0) {
            EXPECT_EQ(LitPixels(), 0) << what;
        } else {
            EXPECT_EQ(colours[c.colour], 256) << what << ": the whole 16 x 16 silhouette";
        }
    }
    HomingBulletEffect e(96.0f, 72.0f);
    int updates = 0;
    while (e.state != TaskState::Dead) {
        e.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 9);
}

TEST_F(SpecialBullets, AHomingBulletsSpriteAnimatesAndTurnsToTheAssistCellsWhileAimed) {
    HomingBullet b(96.0f, 72.0f, 0.0f, 0.0f, 0, 0, 0);
    b.frame = 2;
    // Draw itself advances anim, so the loop counter matches the bullet's only with exactly one
    // Draw per pass. Eight draws bring it back to 0.
    for (int anim = 0; anim < 8; ++anim) {
        b.aimed = anim >= 4 ? 1 : 0;
        ClearScreen();
        b.Draw();
        // Each cell lasts two steps: anim 3 is the cell at x 16, and anim 5, being aimed, is at
        // 512 + 32 = 544 on the row at y 64.
        const int cellX = (b.aimed != 0 ? 512 : 0) + 16 * (anim / 2);
        // A 16 x 16 sprite centred on (96, 72) has its corner at (88, 64). Play x runs 16 ahead of
        // screen x, so it appears at 72.
        EXPECT_TRUE(ScreenShows(gs.commonSheet, cellX, b.aimed != 0 ? 64 : 0, 16, 16, 72, 64)) << "anim " << anim;
    }
    EXPECT_EQ(b.anim, 0);
}

TEST_F(SpecialBullets, APowerBulletsTailFollowsItAndAnyTailPointHits) {
    // Aiming is 100 frames off, so the bullet brakes through all twelve updates. Its steps shrink
    // each time, so every tail point has a different x and a mix-up in their order would show.
    HomingBulletPower* b =
        tasks().CreateBack<HomingBulletPower>(TaskLayer::EnemyBullet, 40.0f, 72.0f, 0.0f, 3.0f, 100, 0, 0);
    for (int i = 0; i < HomingBulletPower::kTail; ++i) {
        EXPECT_EQ(b->tailX[i], 40.0f);
    }
    // The list starts with the spawn point and ends with the present one, 13 values after 12
    // updates. Point 0 is therefore xs[11] and point 9 is xs[2].
    std::vector<float> xs = {40.0f};
    for (int f = 0; f < 12; ++f) {
        b->Update();
        xs.push_back(b->x);
    }
    // Point 0 is where it stood before its last move, point 9 ten moves back.
    for (int i = 0; i < HomingBulletPower::kTail; ++i) {
        EXPECT_EQ(b->tailX[i], xs[xs.size() - 2 - i]) << "point " << i;
        EXPECT_EQ(b->tailY[i], 72.0f);
    }
    EXPECT_EQ(CountOf<HomingBulletEffect>(TaskLayer::Effect), 0) << "no afterimages";

    CollisionRects<float, 1> ship;
    ship.rects[0] = {-1.0f, -1.0f, 1.0f, 1.0f};
    struct Case {
        const char* what;
        float x, y;
        bool hits;
    };
    // The last move was about 1.62 long, so a ship box reaching back to 0.5 behind the head still
    // falls short of point 0. Beside the tail, a ship at y 73.5 covers 72.5 to 74.5 and misses row
    // 72 by half a pixel; at 72.5 it covers 71.5 to 73.5 and hits.
    const Case cases[] = {
        {"a point in the middle of the tail", b->tailX[5], 72, true},
        {"the oldest point", b->tailX[9], 72.5f, true},
        {"the newest point", b->tailX[0], 72, true},
        {"the head alone, ahead of the tail", b->x + 0.5f, 72, false},
        {"just beside the tail", b->tailX[5], 73.5f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b->HitTest(c.x, c.y, &ship), c.hits) << c.what;
    }
}

TEST_F(SpecialBullets, ThePowerTailIsOneColourByTheAnimationStep) {
    struct Case {
        std::int8_t anim;
        bool aimed;
        int colour;
    };
    // Step 0 has the same colour aimed or not. Step 1 gives 2 or 6, and the later steps tried give
    // 1 or 13.
    const Case cases[] = {{0, false, 3}, {0, true, 3}, {1, false, 2}, {1, true, 6},
                          {2, false, 1}, {2, true, 13}, {7, false, 1}, {5, true, 13}};
    for (const Case& c : cases) {
        HomingBulletPower b(96.0f, 72.0f, 0.0f, 0.0f, 0, 0, 0);
        b.frame = 2;
        b.anim = c.anim;
        b.aimed = c.aimed ? 1 : 0;
        // Tail points are spaced 10 apart so that their squares do not overlap and the pixels can
        // be counted.
        for (int i = 0; i < HomingBulletPower::kTail; ++i) b.tailX[i] = 40.0f + 10.0f * static_cast<float>(i);
        ClearScreen();
        b.Draw();
        // Ten points of 8 x 8 pixels make 640 in the one colour.
        EXPECT_EQ(ColourCounts()[c.colour], 10 * 64) << "anim " << int(c.anim) << (c.aimed ? " aimed" : "");
        EXPECT_EQ(b.anim, (c.anim + 1) % 8);
    }
}

// The shootable bullet in the real frame: hit by the ship's shots on layer
// 7, each damaging hit pays 10, and its end pays nothing more.
TEST_F(SpecialBullets, APhysicalBulletShotDownPaysTenPerHitBurstsWithItsSoundAndIsGone) {
    // Speed 0 keeps the bullet at (96, 60), where each shot below is placed.
    PhysicalBullet* b = tasks().CreateBack<PhysicalBullet>(TaskLayer::Enemy, 96.0f, 60.0f, 90.0f, 0.0f);
    ASSERT_NE(b, nullptr);
    // The id is kept because the bullet is looked up after its removal, when the pointer may no
    // longer be used.
    const std::int32_t id = b->serialId;
    EXPECT_EQ(b->hp, 110);
    EXPECT_EQ(b->GetWeaponId(), 2);
    EXPECT_EQ(b->anchorable, 0);
    EXPECT_EQ(b->hurtsPlayer, 1);
    EXPECT_EQ(b->level, 0);
    // Only the range is checked, as the starting step is not fixed.
    EXPECT_LT(b->anim, 24);
    const Rect box = *b->GetCollisionRects()->Rect(0);
    EXPECT_EQ(box.left, -2.0f);
    EXPECT_EQ(box.bottom, 2.0f);
    SceneShip* ship = AddShip(96, 120);
    AddAnchor(96, 60, false);
    // 110 hp against 50 damage a shot goes 60, then 10, and the third hit ends it. Each hit adds
    // 10 to both scores, the last one included.
    for (int hit = 1; hit <= 3; ++hit) {
        AddShot(TaskLayer::Shot, 96, 60, 50, true);
        Step();
        EXPECT_EQ(play().current.score, static_cast<std::uint32_t>(10 * hit)) << "hit " << hit;
        EXPECT_EQ(play().stageScore, static_cast<std::uint32_t>(10 * hit));
        EXPECT_EQ(ship->attaches, 0) << "no anchor holds it";
        if (hit < 3) {
            EXPECT_EQ(b->hp, 110 - 50 * hit);
            EXPECT_EQ(LastSounds(), kHitSound);
        }
    }
    EXPECT_EQ(b->Task::state, TaskState::Dead) << "destroyed in the frame of the third hit";
    EXPECT_EQ(LastSounds(), kHitSound | kBreakSound);
    EXPECT_EQ(b->killType, KillType::NormalShot);
    const auto* blast = FirstOf<SmallExplosionEffect>(TaskLayer::Effect);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->x, 96.0f);
    EXPECT_EQ(CountOf<ExplosionParticle>(TaskLayer::Effect), 1);
    Step(3);
    EXPECT_EQ(FindEnemyById(&tasks(), id), nullptr);
    EXPECT_EQ(play().current.score, 30u) << "no kill score";
}

TEST_F(SpecialBullets, APhysicalBulletLeavesSilentlySixteenPixelsOutside) {
    PhysicalBullet* b = tasks().CreateBack<PhysicalBullet>(TaskLayer::Enemy, 96.0f, 158.0f, 90.0f, 1.0f);
    const std::int32_t id = b->serialId;
    // The cosine of 90 degrees need not come out as exactly 0 in float, so vx is cleared to leave
    // a purely vertical flight.
    b->vx = 0.0f;
    // Two steps of 1 go from 158 to 160, which is 16 below the 144-pixel screen. The next step, to
    // 161, is the first one outside.
    Step(2);
    EXPECT_EQ(b->y, 160.0f);
    EXPECT_EQ(b->Task::state, TaskState::Running) << "16 pixels out is still in";
    Step();
    EXPECT_EQ(b->Task::state, TaskState::Dead);
    EXPECT_EQ(LastSounds(), 0u);
    EXPECT_EQ(tasks().CountInLayer(TaskLayer::Effect), 0u);
    Step();
    EXPECT_EQ(FindEnemyById(&tasks(), id), nullptr);
}

TEST_F(SpecialBullets, APhysicalBulletDrawsItsEightCellsOfThreeFramesFromTheEnemySheet) {
    PhysicalBullet* b = tasks().CreateBack<PhysicalBullet>(TaskLayer::Enemy, 96.5f, 72.5f, 0.0f, 0.0f);
    // The starting step may be any below 24, so it is set to 0 to line up with the loop.
    b->anim = 0;
    for (int anim = 0; anim < 24; ++anim) {
        DrawLayers(TaskLayer::Enemy, TaskLayer::Enemy);
        // Each cell is held for three draws: step 10 shows cell 3, at x 544 + 48 = 592.
        EXPECT_TRUE(ScreenShows(gs.enemySheet, 544 + 16 * (anim / 3), 0, 16, 16, 72, 64)) << "anim " << anim;
    }
    EXPECT_EQ(b->anim, 0);
}

TEST_F(SpecialBullets, ALightningBulletShedsSparksWhereItsPositionSaysSoAndNoneAt640Tasks) {
    // The position alone decides, through the seed hash of trunc(x * y).
    EXPECT_TRUE(LightningBullet::SparksAt(96.0f, 72.0f)) << "6912 hashes odd";
    EXPECT_FALSE(LightningBullet::SparksAt(0.0f, 50.0f)) << "0 hashes even";
    EXPECT_TRUE(LightningBullet::SparksAt(1.0f, 1.9f)) << "1.9 truncates to 1";
    // The product -7 passes through an unsigned conversion before hashing, so it wraps to
    // 4294967289 and negative positions also have a definite answer.
    EXPECT_EQ(LightningBullet::SparksAt(-3.5f, 2.0f), (SeedHash(static_cast<std::uint32_t>(-7)) & 1) != 0);

    struct Run {
        std::vector<int> sparks;  // made in each frame
        std::vector<float> xs, ys;
    };
    const auto fly = [this](std::uint32_t skip, bool busy) {
        ResetScene();
        // Moves the presentation generator on by a chosen number of draws, to show whether the
        // sparks depend on it.
        for (std::uint32_t i = 0; i < skip; ++i) RandomU32();
        LightningBullet* b = tasks().CreateFront<LightningBullet>(TaskLayer::EnemyBullet, 20.0f, 10.0f, 37.0f, 1.7f, 0);
        if (busy) FillTasksTo(640);
        Run run;
        int before = 0;
        for (int f = 0; f < 60; ++f) {
            // Only the bullet is updated, never its sparks, so none of them ages or dies. The
            // growth of the count is therefore exactly what this frame made.
            b->Update();
            const int now = CountOf<LightningBulletEffect>(TaskLayer::Effect);
            run.sparks.push_back(now - before);
            run.xs.push_back(b->x);
            run.ys.push_back(b->y);
            before = now;
        }
        return run;
    };
    const Run quiet = fly(0, false);
    int shed = 0;
    for (std::size_t f = 0; f < quiet.sparks.size(); ++f) {
        // The position after the move decides, which is why the run records x and y after Update.
        EXPECT_EQ(quiet.sparks[f], LightningBullet::SparksAt(quiet.xs[f], quiet.ys[f]) ? 1 : 0) << "frame " << f;
        shed += quiet.sparks[f];
    }
    // These limits keep the comparison above from passing on a flight that sheds no sparks, or
    // sheds one every frame.
    EXPECT_GT(shed, 10);
    EXPECT_LT(shed, 50);
    EXPECT_EQ(fly(12345, false).sparks, quiet.sparks) << "the presentation generator plays no part";
    EXPECT_EQ(fly(0, true).sparks, std::vector<int>(60, 0)) << "none at 640 tasks";
}

TEST_F(SpecialBullets, ALightningBulletFacesItsFlightAndFlickersAmongThreeRows) {
    LightningBullet* b = tasks().CreateFront<LightningBullet>(TaskLayer::EnemyBullet, 96.0f, 72.0f, 90.0f, 1.0f, 0);
    b->vx = 0.0f;
    b->Update();
    EXPECT_EQ(b->heading, 90.0f);
    EXPECT_EQ(b->y, 73.0f);
    b->aimed = 1;
    int rows[3] = {};
    // The row changes from draw to draw without a fixed order, so the test takes 60 draws and asks
    // that each row turns up at least once.
    for (int i = 0; i < 60; ++i) {
        ClearScreen();
        b->Draw();
        int shown = 0;
        for (int row = 0; row < 3; ++row) {
            // Heading 90: column 8 of the 32 headings from (512, 0).
            if (ScreenShows(gs.commonSheet, 512 + 16 * 8, 16 * row, 16, 16, 72, 65)) {
                ++rows[row];
                ++shown;
            }
        }
        // Exactly one match per draw also shows that the three rows have different pictures.
        EXPECT_EQ(shown, 1);
    }
    EXPECT_GT(rows[0], 0);
    EXPECT_GT(rows[1], 0);
    EXPECT_GT(rows[2], 0);
}

TEST_F(SpecialBullets, TheLightningSparkAndMuzzleFlashDriftBlinkAndFade) {
    // Position, speed and starting frame vary from spark to spark, so 50 are made and checked
    // against ranges.
    for (int i = 0; i < 50; ++i) {
        LightningBulletEffect spark(96.0f, 72.0f, 0.0f);
        EXPECT_GE(spark.x, 94.0f);
        EXPECT_LE(spark.x, 98.0f);
        EXPECT_GE(spark.y, 70.0f);
        EXPECT_LE(spark.y, 74.0f);
        EXPECT_GE(spark.vx, 1.0f);
        EXPECT_LE(spark.vx, 2.0f);
        // A spark starts at a frame from 0 to 16 and dies at 32, so it lives between 16 and 32
        // updates.
        const std::int32_t born = spark.frame;
        EXPECT_LT(born, 17);
        int updates = 0;
        while (spark.state != TaskState::Dead) {
            spark.Update();
            ++updates;
        }
        EXPECT_EQ(updates, 32 - born) << "lives to frame 32";
    }
    LightningBulletEffect spark(96.0f, 72.0f, 0.0f);
    // The scatter from the constructor is replaced by a known place. Play x 96.5 becomes screen x
    // 80, the fraction being dropped.
    spark.x = 96.5f;
    spark.y = 72.5f;
    for (std::int32_t frame : {0, 1, 2}) {
        spark.frame = frame;
        ClearScreen();
        spark.Draw();
        EXPECT_EQ(PixelAt(gs.screen, 80, 72), frame % 2 != 0 ? 1 : 2) << "frame " << frame;
    }

    LightningBulletShootParticle muzzle(96.0f, 72.0f);
    EXPECT_EQ(muzzle.count, 4);
    for (const Particle& p : muzzle.particles) {
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 1.0f, 1e-6f) << "speed 1";
        EXPECT_LT(p.frame, 17);
    }
    // The flash lasts 32 updates whatever frames its particles started on, and through all of them
    // the screen holds colours 0 and 1 alone.
    int updates = 0;
    while (muzzle.state != TaskState::Dead) {
        ClearScreen();
        muzzle.Draw();
        const std::vector<int> colours = ColourCounts();
        EXPECT_EQ(colours[0] + colours[1], 160 * 144);
        muzzle.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 32);
}

}  // namespace
