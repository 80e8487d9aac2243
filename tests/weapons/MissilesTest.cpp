// The missile, the homing shot and their blast frame by frame through
// GameState::UpdateFrame: how the missile speeds up, the blast's hit frames
// and sparks, a hit with the pool full, when
// and toward what the homing shot turns, and their cells on a sheet whose
// cells all differ.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Maths.h"
#include "play/ShotEraseEffect.h"
#include "weapons/HomingShot.h"
#include "weapons/Missile.h"

namespace {

class Missiles : public WeaponFixture {
public:
    static float Speed(const ShotBase& s) { return std::sqrt(s.vx * s.vx + s.vy * s.vy); }
};

TEST_F(Missiles, AMissileCrawlsOffAndGainsAnEighthOfAPixelPerFrame) {
    Missile* m = tasks().CreateBack<Missile>(TaskLayer::Shot, 96.0f, 130.0f, 270.0f);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(Speed(*m), 1.0f / 32);
    EXPECT_FLOAT_EQ(m->targetVy, -32.0f);
    float before = Speed(*m);
    for (int f = 1; f <= 8; ++f) {
        const float y = m->y;
        Step();
        // It moves at the speed it had, then gains.
        EXPECT_NEAR(y - m->y, before, 1e-4f) << "frame " << f;
        EXPECT_NEAR(Speed(*m) - before, (32.0f - before) / 256.0f, 1e-5f) << "frame " << f;
        EXPECT_NEAR(Speed(*m) - before, 0.125f, 0.004f) << "frame " << f;
        before = Speed(*m);
    }
    // From y 130 up past -16 takes it dozens of frames.
    int frames = 8;
    while (m->state != TaskState::Dead && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 60);
}

// A missile bursts on the first enemy; the blast hits the enemy after it in
// the layer in the frame it is made, and then on its frames 4, 8, 12 and 16:
// 10 each, one spark each, five times at most.
TEST_F(Missiles, AnEnemyInsideTheBlastForItsWholeLifeIsHitFiveTimes) {
    SceneEnemy<1>* first = AddEnemy(50, 60, 100000);
    // Beside the missile's box, inside the blast's, and tall enough to stay
    // in it as it drifts up.
    SceneEnemy<1>* beside = playscene::AddStillEnemy<1>(tasks(), 63, 52, 1000, 16, 64);
    tasks().CreateBack<Missile>(TaskLayer::Shot, 50.0f, 60.0f, 270.0f);
    std::vector<int> hitFrames;
    int sparks = 0;
    for (int f = 0; f < 20; ++f) {
        EndEffects();
        const std::int32_t firstHp = first->hp, besideHp = beside->hp;
        Step();
        const int bombHits = (besideHp - beside->hp) / 10 + (f == 0 ? 0 : (firstHp - first->hp) / 10);
        if (beside->hp != besideHp) {
            EXPECT_EQ(besideHp - beside->hp, 10) << "frame " << f;
            hitFrames.push_back(f);
        }
        // The missile's own burst makes one spark too.
        EXPECT_EQ(LiveSparks(), bombHits + (f == 0 ? 1 : 0)) << "frame " << f;
        sparks += bombHits;
    }
    EXPECT_EQ(first->hp, 100000 - 120 - 10 * (sparks - 5)) << "the missile's 120 and the later blast hits";
    EXPECT_EQ(hitFrames, (std::vector<int>{0, 4, 8, 12, 16}));
    EXPECT_EQ(beside->hp, 950);
    EXPECT_EQ(CountOf<MissileBomb>(TaskLayer::Shot), 0) << "gone after 17 updates";
}

TEST_F(Missiles, TheBlastDriftsOnAlongTheShotAndStaysOnItsLayer) {
    struct Case {
        const char* what;
        bool homing;
        int layer;
        float speed;
    };
    const Case cases[] = {
        {"a missile on layer 7: speed 1", false, TaskLayer::Shot, 1.0f},
        {"a missile on layer 9", false, TaskLayer::AnchoredShot, 1.0f},
        {"a homing shot: speed 2", true, TaskLayer::Shot, 2.0f},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemy<1>* e = AddEnemy(50, 60, 100000);
        ShotBase* s = c.homing ? static_cast<ShotBase*>(tasks().CreateBack<HomingShot>(c.layer, 50.0f, 62.0f, 300.0f, 2.0f))
                               : tasks().CreateBack<Missile>(c.layer, 50.0f, 62.0f, 300.0f);
        const Velocity heading = VelocityFromAngle(300.0f, 1.0f);
        const float launchAngle = Atan2Deg(s->vy, s->vx);
        Step();
        EXPECT_EQ(e->hp, 100000 - 120) << c.what;
        EXPECT_EQ(s->state, TaskState::Dead) << c.what;
        auto* bomb = FirstOf<MissileBomb>(c.layer);
        ASSERT_NE(bomb, nullptr) << c.what;
        // Made at the hit point and updated once in the same pass.
        EXPECT_EQ(bomb->frame, 1) << c.what;
        const Velocity v = VelocityFromAngle(launchAngle, c.speed);
        EXPECT_EQ(bomb->vx, v.vx) << c.what;
        EXPECT_EQ(bomb->vy, v.vy) << c.what;
        EXPECT_NEAR(bomb->vx, heading.vx * c.speed, 1e-5f) << c.what;
        EXPECT_EQ(bomb->x, 50.0f + v.vx) << c.what;
        EXPECT_EQ(CountOf<ShotEraseEffect>(TaskLayer::Effect), 1) << c.what;
    }
}

TEST_F(Missiles, AMissileThatHitsWithThePoolFullDiesWithoutABlast) {
    SceneEnemy<1>* e = AddEnemy(50, 60, 1000);
    Missile* m = tasks().CreateBack<Missile>(TaskLayer::Shot, 50.0f, 60.0f, 270.0f);
    LeaveRoomFor(16, 0);
    Step();
    EXPECT_EQ(e->hp, 880);
    EXPECT_EQ(m->state, TaskState::Dead);
    EXPECT_EQ(CountOf<MissileBomb>(TaskLayer::Shot), 0);
    EXPECT_EQ(CountOf<ShotEraseParticle>(TaskLayer::Effect), 0);
}

// A homing shot flies straight while its frame counter is up to 16 and
// then turns toward the nearest enemy its own layer can hit, by at most
// frame / 2 + 8 degrees, pushed by 0.75 with damping 0.85 across and 0.75
// along.
TEST_F(Missiles, AHomingShotTurnsOnlyAfterFrame16AndOnlyToWhatItsLayerCanHit) {
    struct Case {
        const char* what;
        int layer;
        bool enemy;
        std::uint8_t hitByNormal, hitByAnchored;
        bool turns;
    };
    const Case cases[] = {
        {"layer 7, an enemy plain fire hits", TaskLayer::Shot, true, 1, 1, true},
        {"layer 7, an enemy only anchored fire hits", TaskLayer::Shot, true, 0, 1, false},
        {"layer 9, an enemy only anchored fire hits", TaskLayer::AnchoredShot, true, 0, 1, true},
        {"layer 9, an enemy only plain fire hits", TaskLayer::AnchoredShot, true, 1, 0, false},
        {"layer 8 finds nothing", TaskLayer::SubShot, true, 1, 1, false},
        {"no enemy", TaskLayer::Shot, false, 1, 1, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        if (c.enemy) {
            SceneEnemy<1>* e = AddEnemy(20, 20, 1000);
            e->hitByNormal = c.hitByNormal;
            e->hitByAnchored = c.hitByAnchored;
        }
        HomingShot* s = tasks().CreateBack<HomingShot>(c.layer, 120.0f, 130.0f, 300.0f, 2.0f);
        const float vx = s->vx, vy = s->vy;
        for (int f = 0; f <= 16; ++f) Step();
        EXPECT_EQ(s->vx, vx) << c.what << ": straight through frame 16";
        EXPECT_EQ(s->vy, vy) << c.what;
        EXPECT_EQ(s->frame, 17) << c.what;
        const float x = s->x, y = s->y;
        Step();
        if (!c.turns) {
            EXPECT_EQ(s->vx, vx) << c.what << ": flies on";
            EXPECT_EQ(s->vy, vy) << c.what;
            EXPECT_EQ(s->targetAngle, 300.0f) << c.what;
            continue;
        }
        const float target = Atan2Deg(20.0f - y, 20.0f - x);
        EXPECT_EQ(s->targetAngle, target) << c.what;
        const float h = ApproachAngle(target, Atan2Deg(vy, vx), 17.0f * 0.5f + 8.0f);
        EXPECT_EQ(s->vx, 0.75f * CosDeg(h) + 0.85f * vx) << c.what;
        EXPECT_EQ(s->vy, 0.75f * SinDeg(h) + 0.75f * vy) << c.what;
        // The turn is the whole step: from 300 toward the enemy up-left.
        EXPECT_NEAR(h, 300.0f - 16.5f, 1e-3f) << c.what;
        EXPECT_EQ(s->x, x + s->vx) << c.what << ": the new velocity moves it";
    }
}

TEST_F(Missiles, WithNoEnemyAHomingShotFliesOnUntilItLeavesItsField) {
    HomingShot* s = tasks().CreateBack<HomingShot>(TaskLayer::Shot, 112.0f, 112.0f, 300.0f, 2.0f);
    const float vx = s->vx, vy = s->vy;
    int frames = 0;
    while (s->state != TaskState::Dead && frames < 1000) {
        Step();
        ++frames;
        ASSERT_EQ(s->vx, vx);
        ASSERT_EQ(s->vy, vy);
    }
    // 112 up at 2 x sin 60 per frame: beyond y 0 on frame 65.
    EXPECT_EQ(frames, 65);
    EXPECT_LT(s->y, 0.0f);
}

// The missile's cell is its heading less 5 degrees in whole degrees, 11 to
// a cell, 33 cells from (0, 224); the homing shot's the direction cell of
// row 224; the blast's cells 24 to 31 of row 176, two frames each.
TEST_F(Missiles, EachDrawsItsCellOnTheSheet) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    struct Case {
        const char* what;
        float angle;
        int cell;
    };
    const Case missile[] = {
        {"up: 265 / 11", 270.0f, 24},   {"down: 85 / 11", 90.5f, 7},   {"left: 176 / 11", 181.0f, 16},
        {"5.5: 0", 5.5f, 0},            {"16.5: 11 / 11", 16.5f, 1},   {"15.5: 10 / 11", 15.5f, 0},
        {"4.5: 359, the 33rd cell", 4.5f, 32}, {"355: 350 / 11", 355.0f, 31},
    };
    for (const Case& c : missile) {
        ResetScene();
        Unmoved();
        Missile* m = tasks().CreateBack<Missile>(TaskLayer::Shot, 60.5f, 40.75f, c.angle);
        DrawLayers(TaskLayer::Shot, TaskLayer::Shot);
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * c.cell, 224, 16, 16, 52, 32)) << "Missile " << c.what;
        m->state = TaskState::Dead;
    }
    for (std::uint8_t anim : {0, 1, 2, 9, 15}) {
        ResetScene();
        Unmoved();
        MissileBomb* b = tasks().CreateBack<MissileBomb>(TaskLayer::Shot, 80.0f, 50.0f, 270.0f, 1.0f);
        b->anim = anim;
        DrawLayers(TaskLayer::Shot, TaskLayer::Shot);
        EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * (24 + anim / 2), 176, 16, 16, 72, 42)) << "anim " << int{anim};
        EXPECT_EQ(b->anim, static_cast<std::uint8_t>((anim + 1) % 16)) << "anim " << int{anim};
    }
    ResetScene();
    Unmoved();
    HomingShot* h = tasks().CreateBack<HomingShot>(TaskLayer::Shot, 60.0f, 40.0f, 300.0f, 2.0f);
    h->frame = 1;
    DrawLayers(TaskLayer::Shot, TaskLayer::Shot);
    // 300 is cell 27 of 32.
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 16 * 27, 224, 16, 16, 52, 32));
}

}  // namespace
