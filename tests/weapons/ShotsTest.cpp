// The player's plain, through and sting shots frame by frame through
// GameState::UpdateFrame: the field edges of each (and of the missile, the
// homing shot and the two homing lasers), the damage each deals and
// what a hit leaves (the plain and sting shots end, the through shot flies
// on and sparks every other frame), and their sprites on a sheet whose
// cells all differ.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WeaponFixture.h"
#include "engine/core/Random.h"
#include "engine/image/DIB.h"
#include "play/ShotEraseEffect.h"
#include "weapons/HomingLaser.h"
#include "weapons/HomingLaser2.h"
#include "weapons/HomingShot.h"
#include "weapons/Missile.h"
#include "weapons/Shot.h"
#include "weapons/StingShot.h"
#include "weapons/ThroughShot.h"
#include "weapons/WeaponId.h"

namespace {

enum class Kind { Plain, Power, Through, Sting, Missile, Homing, HomingLaser, HomingLaser2 };

const char* Name(Kind k) {
    switch (k) {
        case Kind::Plain: return "Shot";
        case Kind::Power: return "power Shot";
        case Kind::Through: return "ThroughShot";
        case Kind::Sting: return "StingShot";
        case Kind::Missile: return "Missile";
        case Kind::Homing: return "HomingShot";
        case Kind::HomingLaser: return "HomingLaser";
        case Kind::HomingLaser2: return "HomingLaser2";
    }
    return "?";
}

// A shot of a class with its own launch speed, held still.
ShotBase* Still(ShotBase* s) {
    s->vx = 0.0f;
    s->vy = 0.0f;
    return s;
}

class Shots : public WeaponFixture {
protected:
    // A shot of the kind at (x, y) heading `angle`, at the back of the layer.
    ShotBase* Make(Kind kind, float x, float y, float angle = 270.0f, float speed = 0.0f,
                   int layer = TaskLayer::Shot) {
        switch (kind) {
            case Kind::Plain:
            case Kind::Power: {
                Shot* s = tasks().CreateBack<Shot>(layer, x, y, angle, speed);
                s->power = kind == Kind::Power ? 1 : 0;
                return s;
            }
            case Kind::Through: return tasks().CreateBack<ThroughShot>(layer, x, y, angle, speed);
            case Kind::Sting: return tasks().CreateBack<StingShot>(layer, x, y, angle, speed);
            case Kind::Missile: return Still(tasks().CreateBack<Missile>(layer, x, y, angle));
            case Kind::Homing: return tasks().CreateBack<HomingShot>(layer, x, y, angle, speed);
            case Kind::HomingLaser: return Still(tasks().CreateBack<HomingLaser>(layer, x, y, angle));
            case Kind::HomingLaser2: return Still(tasks().CreateBack<HomingLaser2>(layer, x, y, angle));
        }
        return nullptr;
    }
    int OpaquePixels(int cellX, int cellY) const {
        int n = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) n += PixelAt(gs.commonSheet, cellX + x, cellY + y) != 0 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Shots, EachLivesInsideItsOwnFieldAndDiesJustBeyondIt) {
    struct Case {
        Kind kind;
        float x, y;
        bool lives;
    };
    const Case cases[] = {
        {Kind::Plain, -16.0f, 50.0f, true},   {Kind::Plain, -16.5f, 50.0f, false},
        {Kind::Plain, 208.0f, 50.0f, true},   {Kind::Plain, 208.5f, 50.0f, false},
        {Kind::Plain, 50.0f, 0.0f, true},     {Kind::Plain, 50.0f, -0.5f, false},
        {Kind::Plain, 50.0f, 144.0f, true},   {Kind::Plain, 50.0f, 144.5f, false},
        {Kind::Plain, 209.0f, 50.0f, false},  {Kind::Plain, -1.0f, 50.0f, true},
        {Kind::Through, -16.0f, 50.0f, true}, {Kind::Through, -16.5f, 50.0f, false},
        {Kind::Through, 208.0f, 50.0f, true}, {Kind::Through, 50.0f, -0.5f, false},
        {Kind::Sting, 209.0f, 50.0f, true},   {Kind::Sting, 210.0f, 50.0f, true},
        {Kind::Sting, 210.5f, 50.0f, false},  {Kind::Sting, 0.0f, 50.0f, true},
        {Kind::Sting, -1.0f, 50.0f, false},   {Kind::Sting, 50.0f, 0.0f, true},
        {Kind::Sting, 50.0f, -0.5f, false},   {Kind::Sting, 50.0f, 144.5f, false},
        // The missile moves before it speeds up: held still, it stays put.
        {Kind::Missile, -16.0f, 50.0f, true},  {Kind::Missile, -16.5f, 50.0f, false},
        {Kind::Missile, 208.0f, 50.0f, true},  {Kind::Missile, 208.5f, 50.0f, false},
        {Kind::Missile, 50.0f, -16.0f, true},  {Kind::Missile, 50.0f, -16.5f, false},
        {Kind::Missile, 50.0f, 160.0f, true},  {Kind::Missile, 50.0f, 160.5f, false},
        {Kind::Homing, 0.0f, 50.0f, true},     {Kind::Homing, -0.5f, 50.0f, false},
        {Kind::Homing, 210.0f, 50.0f, true},   {Kind::Homing, 210.5f, 50.0f, false},
        {Kind::Homing, 50.0f, 0.0f, true},     {Kind::Homing, 50.0f, -0.5f, false},
        {Kind::Homing, 50.0f, 144.0f, true},   {Kind::Homing, 50.0f, 144.5f, false},
        {Kind::HomingLaser, -64.0f, 50.0f, true}, {Kind::HomingLaser, -64.5f, 50.0f, false},
        {Kind::HomingLaser, 274.0f, 50.0f, true}, {Kind::HomingLaser, 274.5f, 50.0f, false},
        {Kind::HomingLaser, 50.0f, -64.0f, true}, {Kind::HomingLaser, 50.0f, -64.5f, false},
        {Kind::HomingLaser, 50.0f, 208.0f, true}, {Kind::HomingLaser, 50.0f, 208.5f, false},
        {Kind::HomingLaser2, -64.0f, 50.0f, true}, {Kind::HomingLaser2, -64.5f, 50.0f, false},
        {Kind::HomingLaser2, 274.0f, 50.0f, true}, {Kind::HomingLaser2, 274.5f, 50.0f, false},
        {Kind::HomingLaser2, 50.0f, -64.0f, true}, {Kind::HomingLaser2, 50.0f, -64.5f, false},
        {Kind::HomingLaser2, 50.0f, 208.0f, true}, {Kind::HomingLaser2, 50.0f, 208.5f, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        ShotBase* shot = Make(c.kind, c.x, c.y);
        Step();
        const std::string what = std::string(Name(c.kind)) + " at (" + std::to_string(c.x) + ", " +
                                 std::to_string(c.y) + ")";
        EXPECT_EQ(shot->state != TaskState::Dead, c.lives) << what;
        EXPECT_EQ(shot->frame, 1) << what;
    }
}

TEST_F(Shots, AShotMovesBeforeItsEdgeTest) {
    // 8 up from y 7 ends at -1: beyond the top after the move.
    ShotBase* plain = Make(Kind::Plain, 50.0f, 7.0f, 270.0f, 8.0f);
    ShotBase* sting = Make(Kind::Sting, 60.0f, 8.0f, 270.0f, 8.0f);
    Step();
    EXPECT_EQ(plain->state, TaskState::Dead);
    EXPECT_FLOAT_EQ(plain->y, -1.0f);
    EXPECT_NE(sting->state, TaskState::Dead) << "y 0 is inside";
    EXPECT_FLOAT_EQ(sting->y, 0.0f);
}

TEST_F(Shots, EachDealsItsDamageAndOnlyTheThroughShotSurvivesItsHit) {
    struct Case {
        Kind kind;
        bool armoured;
        std::int32_t hpAfter;
        bool shotLives;
        int sparks;  // erase particles the hit made
    };
    const Case cases[] = {
        {Kind::Plain, false, 910, false, 1},   {Kind::Power, false, 900, false, 1},
        {Kind::Through, false, 940, true, 0},  {Kind::Sting, false, 915, false, 1},
        {Kind::Plain, true, 1000, false, 1},   {Kind::Sting, true, 1000, false, 1},
        {Kind::Through, true, 1000, true, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemy<1>* enemy = AddEnemy(50.0f, 50.0f, 1000);
        enemy->armorNormal = c.armoured ? 1 : 0;
        Make(c.kind, 50.0f, 52.0f);
        Step();
        const std::string what = std::string(Name(c.kind)) + (c.armoured ? " on armour" : "");
        EXPECT_EQ(enemy->hp, c.hpAfter) << what;
        // A shot ended by the hit is released when the pass reaches its layer.
        EXPECT_EQ(CountOf<ShotBase>(TaskLayer::Shot), c.shotLives ? 1 : 0) << what;
        EXPECT_EQ(LiveSparks(), c.sparks) << what << ": the through shot's first frame is even";
        EXPECT_EQ(CountOf<ShotEraseEffect>(TaskLayer::Effect), c.sparks) << what;
    }
}

TEST_F(Shots, AThroughShotOverAnEnemyForTenFramesTakes600AndSparksOnFive) {
    SceneEnemy<1>* enemy = AddEnemy(50.0f, 50.0f, 1000);
    ShotBase* shot = Make(Kind::Through, 50.0f, 50.0f);
    int sparkFrames = 0;
    for (int f = 0; f < 10; ++f) {
        EndEffects();
        Step();
        const int sparks = LiveSparks();
        EXPECT_EQ(sparks, f % 2) << "frame " << f << ": sparks on odd frame counters";
        sparkFrames += sparks;
    }
    EXPECT_EQ(enemy->hp, 400);
    EXPECT_EQ(sparkFrames, 5);
    EXPECT_NE(shot->state, TaskState::Dead);
}

TEST_F(Shots, TheSparksOfAPlainHitFlyBackAlongTheShot) {
    AddEnemy(50.0f, 50.0f, 1000);
    // The enemy tests the shot before the shot's first move.
    Make(Kind::Plain, 50.0f, 52.0f, 270.0f, 8.0f);
    Step();
    ShotEraseEffect* flash = FirstOf<ShotEraseEffect>(TaskLayer::Effect);
    ASSERT_NE(flash, nullptr);
    // Made heading 90 (back down, against the shot), speed 1; one drift
    // step taken.
    EXPECT_NEAR(flash->vx, 0.0f, 1e-3f);
    EXPECT_GT(flash->vy, 0.9f);
    EXPECT_LE(flash->vy, 1.0f);
}

// Sprites: the direction cell of each row by heading, in 32 cells of 11.25
// degrees each centred on its heading (cell 0 points right), at the shot's
// point less 8 on the unshaken, unscrolled screen; the muzzle flash only in
// the frame the shot was made.
TEST_F(Shots, EachDrawsTheDirectionCellOfItsRowForItsHeading) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    struct Case {
        Kind kind;
        float angle;
        int cell;  // of the 32
        int row;
    };
    const Case cases[] = {
        {Kind::Plain, 270.0f, 24, 256},  {Kind::Plain, 280.0f, 25, 256},   {Kind::Plain, 260.0f, 23, 256},
        {Kind::Plain, 0.0f, 0, 256},     {Kind::Plain, 354.5f, 0, 256},    {Kind::Plain, 353.5f, 31, 256},
        {Kind::Plain, 6.0f, 1, 256},   {Kind::Plain, 90.0f, 8, 256},     {Kind::Plain, 180.0f, 16, 256},
        {Kind::Power, 270.0f, 24, 272},  {Kind::Power, 246.0f, 22, 272},   {Kind::Sting, 270.0f, 24, 240},
        {Kind::Sting, 294.0f, 26, 240},  {Kind::Sting, 45.0f, 4, 240},
    };
    for (const Case& c : cases) {
        ResetScene();
        Unmoved();
        ShotBase* shot = Make(c.kind, 60.5f, 40.75f, c.angle, 1.0f);
        shot->frame = 1;
        DrawLayers(TaskLayer::Shot, TaskLayer::AnchoredShot);
        const std::string what = std::string(Name(c.kind)) + " at " + std::to_string(c.angle);
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * c.cell, c.row, 16, 16, 52, 32)) << what;
        EXPECT_EQ(LitPixels(), OpaquePixels(16 * c.cell, c.row)) << what << ": nothing else";
    }
}

TEST_F(Shots, AThroughShotIsThePlainCellAsAFlatShapeInColour7) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    for (float angle : {270.0f, 300.0f}) {
        ResetScene();
        Unmoved();
        ShotBase* shot = Make(Kind::Through, 80.0f, 72.0f, angle, 9.0f);
        shot->frame = 1;
        DrawLayers(TaskLayer::Shot, TaskLayer::AnchoredShot);
        const int cell = angle == 270.0f ? 24 : 27;
        EXPECT_TRUE(ScreenShowsSilhouette(gs.commonSheet, 16 * cell, 256, 16, 16, 72, 64, 7)) << angle;
    }
}

TEST_F(Shots, TheScreenPlacementTakesTheScrollAndShakeBeforeTruncating) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    struct Case {
        const char* what;
        float x, y, scroll, shakeX, shakeY;
        int left, top;
    };
    const Case cases[] = {
        {"scrolled by 16", 60.0f, 40.0f, 16.0f, 0.0f, 0.0f, 36, 32},
        {"shaken by half a pixel each way", 60.0f, 40.0f, 0.0f, 0.5f, -0.5f, 51, 32},
        {"a left edge below zero truncates toward zero", 7.5f, 40.0f, 0.0f, 0.0f, 0.0f, 0, 32},
        {"scroll and shake together", 60.25f, 40.0f, 10.5f, 0.5f, 0.0f, 41, 32},
    };
    for (const Case& c : cases) {
        ResetScene();
        gs.play.scroll = c.scroll;
        gs.play.shakeX = c.shakeX;
        gs.play.shakeY = c.shakeY;
        ShotBase* shot = Make(Kind::Plain, c.x, c.y, 270.0f, 8.0f);
        shot->frame = 1;
        DrawLayers(TaskLayer::Shot, TaskLayer::AnchoredShot);
        // The cell's columns from the left edge on where the corner is
        // beyond it.
        const int skip = c.left < 0 ? -c.left : 0;
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * 24 + skip, 256, 16 - skip, 16, c.left + skip, c.top)) << c.what;
    }
}

// The through shot's sparks spread by the presentation generator: however
// far it has been advanced, the same input bytes give the same game, frame
// by frame, drawn or not.
TEST_F(Shots, TheSparksNeverReachPlay) {
    DIBSection backBuffer;
    const auto run = [&](std::uint32_t skip) {
        ResetScene();
        for (std::uint32_t i = 0; i < skip; ++i) RandomU32();
        for (int i = 0; i < 6; ++i) AddEnemy(40.0f + 24.0f * static_cast<float>(i), 30.0f, 3000);
        AddWeaponShip(96, 120, WeaponId::ThroughShot);
        // Fire held with pauses, and the ship swept left and right under the
        // row.
        std::vector<std::uint8_t> bytes;
        for (int f = 0; f < 240; ++f) {
            const std::uint8_t sweep = (f / 40) % 2 == 0 ? InputBits::Left : InputBits::Right;
            bytes.push_back(static_cast<std::uint8_t>((f % 50 < 40 ? kFire : 0) | sweep));
        }
        Input(bytes);
        int sparks = 0;
        for (int f = 0; f < 240; ++f) {
            Step();
            sparks += CountOf<ShotEraseParticle>(TaskLayer::Effect) > 0 ? 1 : 0;
            gs.DrawFrame(backBuffer);
        }
        EXPECT_GT(sparks, 100) << "the shots sparked on the row";
        return hashes;
    };
    const std::vector<std::uint64_t> first = run(0);
    for (std::uint32_t skip : {1u, 3u, 1000u}) EXPECT_EQ(run(skip), first) << "generator advanced by " << skip;
}

}  // namespace
