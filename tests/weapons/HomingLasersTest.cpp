// The homing laser, the homing plasma's laser and its plasma frame by frame
// through GameState::UpdateFrame: when each locks, steers and looks for a
// new target, what its layer lets it seek, how it flies with nothing to
// seek; the plasma's hit frames, hit records, sparks and credited point;
// and the pictures of the lasers and the ring on a sheet whose cells all
// differ.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "play/LineEffects.h"
#include "play/ScoreItem.h"
#include "play/ShotEraseEffect.h"
#include "weapons/HomingLaser.h"
#include "weapons/HomingLaser2.h"
#include "weapons/Plasma.h"
#include "weapons/WeaponId.h"

namespace {

// Runs a check between the enemies' pass and the shots' (layer 4).
class PassProbe final : public Task {
public:
    explicit PassProbe(std::function<void()> check) : check_(std::move(check)) {}
    void Update() override { check_(); }
    void Draw() override {}

private:
    std::function<void()> check_;
};

enum class Laser { Homing, Plasma };

const char* Name(Laser l) { return l == Laser::Homing ? "HomingLaser" : "HomingLaser2"; }

class HomingLasers : public WeaponFixture {
public:
    ShotBase* Make(Laser l, float x, float y, float angle, int layer = TaskLayer::Shot) {
        if (l == Laser::Homing) return tasks().CreateBack<HomingLaser>(layer, x, y, angle);
        return tasks().CreateBack<HomingLaser2>(layer, x, y, angle);
    }
    static std::int32_t& TargetId(ShotBase* s) {
        if (auto* h = dynamic_cast<HomingLaser*>(s)) return h->targetId;
        return dynamic_cast<HomingLaser2*>(s)->targetId;
    }
    static float TargetAngle(ShotBase* s) {
        if (auto* h = dynamic_cast<HomingLaser*>(s)) return h->targetAngle;
        return dynamic_cast<HomingLaser2*>(s)->targetAngle;
    }
    // One frame; whether the laser's velocity changed in it.
    bool Steered(ShotBase* s) {
        const float vx = s->vx, vy = s->vy;
        Step();
        return s->vx != vx || s->vy != vy;
    }
    // Whether the screen shows the cell tinted by `tint` at (left, top): the
    // tint adds the high three bits of each index to those of the tint, 15
    // where that overflows; the cell's holes are left clear.
    bool ScreenShowsTinted(int cellX, int cellY, int size, int left, int top, int tint) const {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int src = PixelAt(gs.commonSheet, cellX + x, cellY + y);
                const int want = src == 0 ? 0 : std::min((src & 14) + (tint & 14), 15);
                if (PixelAt(gs.screen, left + x, top + y) != want) return false;
            }
        }
        return true;
    }
    int Opaque(int cellX, int cellY, int size) const {
        int n = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) n += PixelAt(gs.commonSheet, cellX + x, cellY + y) != 0 ? 1 : 0;
        }
        return n;
    }
    // Every opaque pixel of the cell lies on the screen at (left, top) in the
    // colour, whatever else is drawn over the cell's holes.
    bool ScreenCoversSilhouette(int cellX, int cellY, int size, int left, int top, std::uint8_t colour) const {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (PixelAt(gs.commonSheet, cellX + x, cellY + y) != 0 && PixelAt(gs.screen, left + x, top + y) != colour) {
                    return false;
                }
            }
        }
        return true;
    }
};

// With its target kept 50 pixels to its side, a laser turns on every frame
// it may: frames 13 to 64 for the homing laser, 13 to 79 for the plasma's.
TEST_F(HomingLasers, EachSteersOnlyInItsWindow) {
    struct Case {
        Laser laser;
        int last;
    };
    for (const Case& c : {Case{Laser::Homing, 64}, Case{Laser::Plasma, 79}}) {
        ResetScene();
        SceneEnemy<1>* e = AddEnemy(0, 0, 1000000);
        ShotBase* s = Make(c.laser, 96, 72, 90);
        std::vector<int> steered;
        for (int f = 0; f <= c.last + 8; ++f) {
            const float side = Atan2Deg(s->vy, s->vx) + 100.0f;
            e->x = s->x + 50.0f * CosDeg(side);
            e->y = s->y + 50.0f * SinDeg(side);
            if (Steered(s)) steered.push_back(f);
            ASSERT_NE(s->state, TaskState::Dead) << Name(c.laser) << " frame " << f;
        }
        std::vector<int> want;
        for (int f = 13; f <= c.last; ++f) want.push_back(f);
        EXPECT_EQ(steered, want) << Name(c.laser);
        EXPECT_EQ(TargetId(s), e->serialId) << Name(c.laser);
    }
}

// Locked on its first update, a laser keeps its enemy though another comes
// nearer; when that enemy is killed at the laser's frame 20 it still turns
// to it there (the enemy is in its layer until the next pass), takes the
// nearest one on frame 21 without turning, and turns to it from frame 22.
TEST_F(HomingLasers, EachKeepsItsLockAndTakesTheNearestWhenItsEnemyIsGone) {
    for (Laser l : {Laser::Homing, Laser::Plasma}) {
        ResetScene();
        SceneEnemy<1>* above = AddEnemy(96, 20, 1000000);
        SceneEnemy<1>* below = AddEnemy(96, 140, 1000000);
        above->timeOutFrame = 20;
        ShotBase* s = Make(l, 96, 60, 90);
        Step();
        EXPECT_EQ(TargetId(s), above->serialId) << Name(l) << ": 40 above against 80 below";
        for (int f = 1; f < 13; ++f) Step();
        EXPECT_LT(std::fabs(s->y - 140.0f), std::fabs(s->y - 20.0f)) << Name(l) << ": now nearer the one below";
        for (int f = 13; f < 20; ++f) {
            EXPECT_TRUE(Steered(s)) << Name(l) << " frame " << f;
            EXPECT_EQ(TargetId(s), above->serialId) << Name(l) << " frame " << f;
        }
        const float towardAbove = Atan2Deg(above->GetY() - s->y, above->GetX() - s->x);
        EXPECT_TRUE(Steered(s)) << Name(l) << " frame 20: the enemy dies in this frame's pass";
        EXPECT_EQ(above->Task::state, TaskState::Dead) << Name(l);
        EXPECT_EQ(TargetAngle(s), towardAbove) << Name(l);
        EXPECT_FALSE(Steered(s)) << Name(l) << " frame 21: looking, not turning";
        EXPECT_EQ(TargetId(s), below->serialId) << Name(l);
        const float towardBelow = Atan2Deg(140.0f - s->y, 96.0f - s->x);
        EXPECT_TRUE(Steered(s)) << Name(l) << " frame 22";
        EXPECT_EQ(TargetAngle(s), towardBelow) << Name(l);
    }
}

// The plasma's laser lets its target go within 8 pixels (before its move)
// and takes the nearest again, without turning, in the next frame; the
// homing laser keeps it.
TEST_F(HomingLasers, ThePlasmasLaserDropsATargetWithin8Pixels) {
    struct Case {
        Laser laser;
        float distance;
        bool dropped;
    };
    const Case cases[] = {
        {Laser::Plasma, 6.0f, true},
        {Laser::Plasma, 7.9f, true},
        {Laser::Plasma, 8.0f, false},
        {Laser::Homing, 6.0f, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        const std::string what = std::string(Name(c.laser)) + " at " + std::to_string(c.distance);
        // A point-sized enemy, so that the laser's box misses it at 6.
        SceneEnemy<1>* e = playscene::AddStillEnemy<1>(tasks(), 100, 70, 1000, 0.5f, 0.5f);
        ShotBase* s = Make(c.laser, 100.0f + c.distance, 70, 0);
        s->frame = 13;
        TargetId(s) = e->serialId;
        EXPECT_TRUE(Steered(s)) << what;
        EXPECT_EQ(e->hp, 1000) << what;
        EXPECT_EQ(TargetId(s), c.dropped ? -1 : e->serialId) << what;
        EXPECT_EQ(Steered(s), !c.dropped) << what << ": the next frame";
        EXPECT_EQ(TargetId(s), e->serialId) << what << ": locked again";
    }
}

// The lock and every later search look for what the laser's own layer can
// hit: nothing from layer 8.
TEST_F(HomingLasers, EachLocksOnlyWhatItsLayerCanHit) {
    struct Case {
        const char* what;
        int layer;
        std::uint8_t hitByNormal, hitByAnchored;
        bool locks;
    };
    const Case cases[] = {
        {"layer 7, plain fire hits it", TaskLayer::Shot, 1, 0, true},
        {"layer 7, only anchored fire hits it", TaskLayer::Shot, 0, 1, false},
        {"layer 9, anchored fire hits it", TaskLayer::AnchoredShot, 0, 1, true},
        {"layer 9, only plain fire hits it", TaskLayer::AnchoredShot, 1, 0, false},
        {"layer 8", TaskLayer::SubShot, 1, 1, false},
    };
    for (Laser l : {Laser::Homing, Laser::Plasma}) {
        for (const Case& c : cases) {
            ResetScene();
            SceneEnemy<1>* e = AddEnemy(40, 20, 1000);
            e->hitByNormal = c.hitByNormal;
            e->hitByAnchored = c.hitByAnchored;
            ShotBase* s = Make(l, 96, 72, 90, c.layer);
            Step();
            EXPECT_EQ(TargetId(s), c.locks ? e->serialId : -1) << Name(l) << ", " << c.what;
            for (int f = 1; f <= 13; ++f) Step();
            EXPECT_EQ(TargetId(s), c.locks ? e->serialId : -1) << Name(l) << ", " << c.what << ": searched again";
        }
    }
}

// Fired by the ship with nothing to seek, every laser of the volley flies on
// down and to the side at its launch velocity until it is beyond the
// lasers' field.
TEST_F(HomingLasers, WithNoEnemyTheVolleysLasersFlyOnUntilTheyLeaveTheField) {
    for (std::int32_t weapon : {WeaponId::HomingLaser, WeaponId::HomingPlasma}) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120, weapon);
        FireAtHoldCount(ship, 0);
        struct Tracked {
            ShotBase* s;
            float vx, vy;
            int frames = 0;
        };
        std::vector<Tracked> lasers;
        for (ShotBase* s : NewShots(TaskLayer::Shot)) lasers.push_back({s, s->vx, s->vy});
        ASSERT_EQ(lasers.size(), 2u) << weapon;
        for (int f = 0; f < 200; ++f) {
            Hold(0, 1);
            for (Tracked& t : lasers) {
                if (t.s == nullptr) continue;
                ++t.frames;
                EXPECT_EQ(t.s->vx, t.vx) << weapon;
                EXPECT_EQ(t.s->vy, t.vy) << weapon;
                EXPECT_GT(t.vy, 0.0f) << weapon << ": downward";
                EXPECT_EQ(TargetId(t.s), -1) << weapon;
                const bool inside = t.s->x >= -64.0f && t.s->x <= 274.0f && t.s->y >= -64.0f && t.s->y <= 208.0f;
                EXPECT_EQ(t.s->state != TaskState::Dead, inside) << weapon << " at frame " << f;
                if (t.s->state == TaskState::Dead) t.s = nullptr;
            }
        }
        for (const Tracked& t : lasers) {
            EXPECT_EQ(t.s, nullptr) << weapon << ": gone";
            // From y 120 at 1 to 1.5 pixels a frame down: beyond 208 after
            // 60 to 90 frames.
            EXPECT_GT(t.frames, 55) << weapon;
            EXPECT_LT(t.frames, 95) << weapon;
        }
    }
}

// A plasma laser bursts into a plasma on its first hit; the plasma hits
// every enemy in reach on its even frames, the enemies after the first in
// the layer already in the frame it is made: 17 hits of 30, on the same
// frames for both.
TEST_F(HomingLasers, APlasmaHitsEveryEnemyInReachOnItsEvenFrames) {
    SceneEnemy<1>* first = AddEnemy(50, 60, 100000);
    SceneEnemy<1>* right = AddEnemy(63, 60, 100000);
    SceneEnemy<1>* left = AddEnemy(37, 60, 100000);
    tasks().CreateBack<HomingLaser2>(TaskLayer::Shot, 50.0f, 60.0f, 270.0f);
    std::vector<int> rightHits, leftHits;
    for (int f = 0; f < 40; ++f) {
        const std::int32_t r = right->hp, l = left->hp;
        Step();
        if (right->hp != r) rightHits.push_back(f);
        if (left->hp != l) leftHits.push_back(f);
        if (f == 0) {
            ASSERT_NE(FirstOf<Plasma>(TaskLayer::Shot), nullptr);
            EXPECT_EQ(FirstOf<Plasma>(TaskLayer::Shot)->frame, 1) << "updated in the pass it was made in";
        }
    }
    std::vector<int> even;
    for (int f = 0; f <= 32; f += 2) even.push_back(f);
    EXPECT_EQ(rightHits, even);
    EXPECT_EQ(leftHits, even);
    EXPECT_EQ(right->hp, 100000 - 17 * 30);
    EXPECT_EQ(left->hp, 100000 - 17 * 30);
    EXPECT_EQ(first->hp, 100000 - 110 - 16 * 30) << "the laser's 110, then the plasma from its frame 2";
    EXPECT_EQ(CountOf<Plasma>(TaskLayer::Shot), 0) << "gone after 33 updates";
}

// Eight enemies in reach are all hit; the plasma records the first six of
// them in the frame, by the enemies' order, and its sparks fly only from
// those: none from the two below them.
TEST_F(HomingLasers, APlasmaRecordsSixHitsAFrameAndSparksFromThem) {
    std::vector<SceneEnemy<1>*> enemies;
    for (int i = 0; i < 6; ++i) enemies.push_back(AddEnemy(40.0f + 3.0f * static_cast<float>(i), 60, 100000));
    enemies.push_back(AddEnemy(44, 80, 100000));
    enemies.push_back(AddEnemy(56, 80, 100000));
    Plasma* p = tasks().CreateBack<Plasma>(TaskLayer::Shot, 50.0f, 60.0f);
    std::vector<std::int32_t> counts;
    std::vector<float> firstSix;
    tasks().CreateBack<PassProbe>(TaskLayer::Grid, [&] {
        if (p->state == TaskState::Dead) return;
        counts.push_back(p->hitCount);
        if (p->hitCount == 6 && firstSix.empty()) firstSix.assign(p->hitX, p->hitX + 6);
    });
    int sparks = 0;
    for (int f = 0; f < 33; ++f) {
        Step();
        for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
             t = t->next) {
            if (auto* spark = dynamic_cast<ShotEraseParticle*>(t); spark != nullptr && spark->frame == 1) {
                ++sparks;
                // One step of at most 5 pixels from where it was made.
                EXPECT_LT(spark->particles[0].y, 70.0f) << "frame " << f << ": a spark from below";
            }
        }
    }
    for (std::size_t f = 0; f < counts.size(); ++f) EXPECT_EQ(counts[f], f % 2 == 0 ? 6 : 0) << "frame " << f;
    EXPECT_EQ(counts.size(), 33u);
    EXPECT_EQ(firstSix, (std::vector<float>{40, 43, 46, 49, 52, 55}));
    for (SceneEnemy<1>* e : enemies) EXPECT_EQ(e->hp, 100000 - 17 * 30);
    EXPECT_EQ(sparks, 9 * 8) << "one for each hit on frames 0, 4, ..., 32";
}

// The sparks of the plasma's hits come on its frames 0, 4, ..., 32 and hold
// back while layer 5 holds 640 tasks; its rings, particles and streaks do
// not.
TEST_F(HomingLasers, ThePlasmasSparksStopWhileTheEffectLayerHolds640Tasks) {
    struct Case {
        const char* what;
        int idle;
        int sparks;
    };
    const Case cases[] = {
        {"an empty layer: one on every fourth frame", 0, 9},
        {"639: the first one, which makes it 640", 639, 1},
        {"640: none", 640, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        for (int i = 0; i < c.idle; ++i) tasks().CreateBack<IdleTask>(TaskLayer::Effect);
        AddEnemy(50, 60, 100000);
        tasks().CreateBack<Plasma>(TaskLayer::Shot, 50.0f, 60.0f);
        int sparks = 0, rings = 0, lines = 0, particles = 0;
        for (int f = 0; f < 34; ++f) {
            Step();
            for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
                 t = t->next) {
                const auto* g = dynamic_cast<GameObject*>(t);
                if (auto* spark = dynamic_cast<ShotEraseParticle*>(t)) sparks += spark->frame == 1 ? 1 : 0;
                if (dynamic_cast<PlasmaRingEffect*>(t) != nullptr) rings += g->frame == 0 ? 1 : 0;
                if (dynamic_cast<LineEffect*>(t) != nullptr) lines += g->frame == 0 ? 1 : 0;
                if (dynamic_cast<PlasmaParticle*>(t) != nullptr && t->state != TaskState::Dead) ++particles;
            }
        }
        EXPECT_EQ(sparks, c.sparks) << c.what;
        EXPECT_EQ(rings, 4) << c.what << ": at frames 8, 16, 24 and 32";
        EXPECT_EQ(lines, 8) << c.what << ": every fourth frame";
        EXPECT_GT(particles, 0) << c.what;
    }
}

// An anchored plasma's hit drops its score item at the credited point: within
// 8 pixels, seeded by its position and frame, the same however far the
// presentation generator was advanced.
TEST_F(HomingLasers, APlasmasCreditedPointIsSeededByItsPositionAndFrame) {
    const auto run = [&](std::uint32_t skip) {
        ResetScene();
        for (std::uint32_t i = 0; i < skip; ++i) RandomU32();
        AddEnemy(50, 60, 100000);
        tasks().CreateBack<Plasma>(TaskLayer::AnchoredShot, 50.5f, 60.25f);
        std::vector<float> points;
        for (int f = 0; f < 5; ++f) {
            Step();
            for (Task* t = tasks().FirstInLayer(ScoreItem::kLayer); t != nullptr && t->layer == ScoreItem::kLayer;
                 t = t->next) {
                if (auto* item = dynamic_cast<ScoreItem*>(t); item != nullptr && item->frame == -1) {
                    points.push_back(item->x);
                    points.push_back(item->y);
                }
            }
        }
        return points;
    };
    const std::vector<float> points = run(0);
    // Hits at frames 0, 2 and 4.
    ASSERT_EQ(points.size(), 6u);
    for (int k = 0; k < 3; ++k) {
        const auto frame = static_cast<float>(2 * k);
        EXPECT_EQ(points[2 * k], 50.5f + 16.0f * RandomFloatFromSeed(60.25f + 50.5f + frame) - 8.0f) << k;
        EXPECT_EQ(points[2 * k + 1], 60.25f + 16.0f * RandomFloatFromSeed(50.5f * 60.25f + frame) - 8.0f) << k;
        EXPECT_LE(std::fabs(points[2 * k] - 50.5f), 8.0f);
        EXPECT_LE(std::fabs(points[2 * k + 1] - 60.25f), 8.0f);
    }
    EXPECT_NE(points[0], points[2]) << "another frame, another point";
    EXPECT_EQ(run(12345), points);
}

// The homing laser's trail: eight tinted needle cells through the points
// it left in its last eight updates, which all start at the muzzle, so the
// trail grows out of it; where it is now is not drawn.
TEST_F(HomingLasers, TheHomingLasersTrailGrowsOutOfTheMuzzle) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    // Heading 0: 5 below is 355, half a turn on 175, cell 15 of the needles
    // from (384, 8).
    constexpr int kCellX = 384 + 8 * 15;
    struct Case {
        int updates;
        std::vector<int> lefts;  // the cells drawn, 10 apart
    };
    const Case cases[] = {{0, {56}}, {1, {56}}, {2, {56, 66}}, {4, {56, 66, 76, 86}}};
    for (const Case& c : cases) {
        ResetScene();
        Unmoved();
        ShotBase* s = Make(Laser::Homing, 60, 60, 0);
        s->vx = 10.0f;
        for (int u = 0; u < c.updates; ++u) s->Update();
        Unmoved();
        DrawLayers(TaskLayer::Shot, TaskLayer::Shot);
        for (int left : c.lefts) {
            EXPECT_TRUE(ScreenShowsTinted(kCellX, 8, 8, left, 56, 9)) << c.updates << " updates, cell at " << left;
        }
        EXPECT_EQ(LitPixels(), static_cast<int>(c.lefts.size()) * Opaque(kCellX, 8, 8))
            << c.updates << " updates: nothing at the head";
    }
}

// The plasma's laser draws the same trail as flat shapes in colour 7, each
// segment one of the streak's three looks; its flash is the erase ring's
// cells as flat shapes in colour 10.
TEST_F(HomingLasers, ThePlasmasTrailFlickersAmongThreeLooksAndTheFlashRunsThroughEightCells) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    const int looks[3][2] = {{8 * 15, 32}, {8 * 15, 40}, {128 + 8 * 15, 32}};
    std::set<int> seen;
    for (int run = 0; run < 12; ++run) {
        ResetScene();
        Unmoved();
        ShotBase* s = Make(Laser::Plasma, 60, 60, 0);
        s->vx = 10.0f;
        // Eight points apart, so that no two segments lie on one another.
        for (int u = 0; u < 8; ++u) s->Update();
        DrawLayers(TaskLayer::Shot, TaskLayer::Shot);
        for (int left = 56; left <= 126; left += 10) {
            int matched = -1;
            for (int k = 0; k < 3; ++k) {
                if (ScreenShowsSilhouette(gs.commonSheet, looks[k][0], looks[k][1], 8, 8, left, 56, 7)) matched = k;
            }
            EXPECT_GE(matched, 0) << "run " << run << ", cell at " << left;
            seen.insert(matched);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "all three looks come up";

    for (int frame : {0, 3, 7}) {
        ResetScene();
        Unmoved();
        HomingLaserEffect* flash = tasks().CreateBack<HomingLaserEffect>(TaskLayer::Effect, 80.0f, 50.0f);
        flash->frame = frame;
        DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
        EXPECT_TRUE(ScreenShowsSilhouette(gs.commonSheet, 16 * (16 + frame), 0, 16, 16, 72, 42, 10)) << frame;
    }
    HomingLaserEffect* flash = tasks().CreateBack<HomingLaserEffect>(TaskLayer::Effect, 80.0f, 50.0f);
    EXPECT_EQ(UpdatesToLive(*flash), 8);
}

// The ring blinks with the play-time counter and shrinks by 2 a frame: its
// dots, the ring dot cell in colour 7, lie round the plasma at 16 - 2 x
// frame; π times as many of them as the radius.
TEST_F(HomingLasers, ThePlasmaRingShrinksFromRadius14AndBlinks) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    struct Case {
        std::int32_t frame;
        std::uint32_t playTime;
        float radius;  // 0: not drawn
    };
    const Case cases[] = {{1, 1, 14}, {1, 2, 0}, {4, 3, 8}, {7, 5, 2}};
    int previous = 1 << 30;
    for (const Case& c : cases) {
        ResetScene();
        Unmoved();
        gs.config.battleReport[BattleReportCounters::PlayTime] = c.playTime;
        PlasmaRingEffect* ring = tasks().CreateBack<PlasmaRingEffect>(TaskLayer::Effect, 80.0f, 60.0f);
        ring->frame = c.frame;
        DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
        const std::string what = "frame " + std::to_string(c.frame) + ", play time " + std::to_string(c.playTime);
        if (c.radius == 0.0f) {
            EXPECT_EQ(LitPixels(), 0) << what;
            continue;
        }
        // The dot at angle 0, then every lit pixel in the ring's band.
        EXPECT_TRUE(ScreenCoversSilhouette(240, 184, 8, static_cast<int>(80.0f + c.radius - 4.0f), 56, 7)) << what;
        for (int y = 0; y < gs.screen.Height(); ++y) {
            for (int x = 0; x < gs.screen.Width(); ++x) {
                if (PixelAt(gs.screen, x, y) == 0) continue;
                EXPECT_EQ(PixelAt(gs.screen, x, y), 7) << what;
                const float d = std::hypot(static_cast<float>(x) + 0.5f - 80.0f, static_cast<float>(y) + 0.5f - 60.0f);
                // A dot's cell reaches 4 and a half across its corner, and
                // a pixel for the truncation.
                EXPECT_LT(d, c.radius + 7.0f) << what << " at " << x << ", " << y;
                EXPECT_GT(d, c.radius - 7.0f) << what << " at " << x << ", " << y;
            }
        }
        EXPECT_LT(LitPixels(), previous) << what << ": fewer dots on a smaller ring";
        previous = LitPixels();
    }
    PlasmaRingEffect* ring = tasks().CreateBack<PlasmaRingEffect>(TaskLayer::Effect, 80.0f, 60.0f);
    EXPECT_EQ(UpdatesToLive(*ring), 8);
}

}  // namespace
