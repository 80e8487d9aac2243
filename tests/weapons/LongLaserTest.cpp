// "LongLaser" flown through GameState::UpdateFrame: how its four beams grow
// and are cut at the first enemy their layer can hurt, how left and right
// fan them, what lets them go back to nothing, what a beam hits and where it
// credits the hit, a beam the pool cannot hold, and the beam's picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "play/ScoreItem.h"
#include "weapons/LongLaser.h"
#include "weapons/ShootManager.h"
#include "weapons/ShootTheLongLaser.h"
#include "weapons/WeaponId.h"

namespace {

class LongLasers : public WeaponFixture {
public:
    static ShootTheLongLaser& Weapon() {
        return *dynamic_cast<ShootTheLongLaser*>(ShootManager::Set(0)->Weapon(WeaponId::LongLaser));
    }
    static std::vector<float> Lengths() {
        const ShootTheLongLaser& w = Weapon();
        return {w.beamLength[0], w.beamLength[1], w.beamLength[2], w.beamLength[3]};
    }
    static std::vector<float> Angles() {
        const ShootTheLongLaser& w = Weapon();
        return {w.beamAngle[0], w.beamAngle[1], w.beamAngle[2], w.beamAngle[3]};
    }
    // The lengths after each volley, fire held (a volley every second frame).
    std::vector<std::vector<float>> Volleys(int count, std::uint8_t extra = 0) {
        std::vector<std::vector<float>> out;
        for (int v = 0; v < count; ++v) {
            Hold(static_cast<std::uint8_t>(kFire | extra), v == 0 ? 1 : 2);
            out.push_back(Lengths());
        }
        return out;
    }
};

TEST_F(LongLasers, WithNoEnemyEveryBeamGrowsBy24To168AndStays) {
    AddWeaponShip(96, 120, WeaponId::LongLaser);
    const std::vector<std::vector<float>> lengths = Volleys(9);
    const float want[] = {24, 48, 72, 96, 120, 144, 168, 168, 168};
    for (std::size_t v = 0; v < lengths.size(); ++v) {
        EXPECT_EQ(lengths[v], std::vector<float>(4, want[v])) << "volley " << v + 1;
    }
}

// The beams from (88, 120) and (104, 120) sample boxes of 16 x 16 every 8
// pixels up; an enemy whose shape reaches the box at d = 40 but not the one
// at 32 cuts its beam to 41, and the next volley's 65 back to 41.
TEST_F(LongLasers, ABeamEndsOnePixelBeyondTheFirstSampleThatTouchesAnEnemy) {
    struct Case {
        const char* what;
        float enemyX, enemyY;
        std::vector<float> beam1;  // after each of three volleys
        std::vector<float> beam2;
    };
    const Case cases[] = {
        {"reaching the sample at 40 of beam 1", 88, 65, {24, 41, 41}, {24, 48, 72}},
        {"only touching it: strictly apart", 88, 64, {24, 48, 49}, {24, 48, 72}},
        {"across both beams at the second sample: 9", 96, 104, {9, 9, 9}, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        ResetScene();
        AddEnemy(c.enemyX, c.enemyY, 1000000);
        AddWeaponShip(96, 120, WeaponId::LongLaser);
        const std::vector<std::vector<float>> lengths = Volleys(3);
        for (std::size_t v = 0; v < lengths.size(); ++v) {
            EXPECT_EQ(lengths[v][1], c.beam1[v]) << c.what << ", volley " << v + 1;
            EXPECT_EQ(lengths[v][2], c.beam2[v]) << c.what << ", volley " << v + 1;
        }
    }
}

// What the beam's layer cannot hurt neither cuts it nor takes its hits; an
// enemy with no hit points left does not cut it either.
TEST_F(LongLasers, ABeamPassesWhatItsLayerCannotHurt) {
    struct Case {
        const char* what;
        bool selected;  // over the default: layer 9
        std::uint8_t hitByNormal, hitByAnchored;
        std::int32_t hp;
        bool cut;
    };
    const Case cases[] = {
        {"layer 9, hitByAnchored clear", true, 1, 0, 1000000, false},
        {"layer 9, hitByAnchored set", true, 0, 1, 1000000, true},
        {"layer 7, hitByNormal clear", false, 0, 1, 1000000, false},
        {"layer 7, hitByNormal set", false, 1, 0, 1000000, true},
        {"no hit points", false, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        SceneEnemy<1>* e = AddEnemy(88, 65, c.hp);
        e->hitByNormal = c.hitByNormal;
        e->hitByAnchored = c.hitByAnchored;
        // Killed at once if its hp is 0; kept in the layer for the cut.
        e->dyingFrames = 1000;
        PlayerBase* ship = AddWeaponShip(96, 120, c.selected ? -1 : WeaponId::LongLaser);
        if (c.selected) ship->holder.Select(WeaponId::LongLaser);
        const std::vector<std::vector<float>> lengths = Volleys(4);
        EXPECT_EQ(lengths.back()[1], c.cut ? 41.0f : 96.0f) << c.what;
        EXPECT_EQ(e->hp, c.cut ? c.hp - 90 * 3 : c.hp) << c.what << ": hit on the frame after each volley";
    }
}

// A layer-9 hit drops its score item at the tip of the beam.
TEST_F(LongLasers, AnAnchoredBeamsHitIsCreditedAtItsTip) {
    SceneEnemy<1>* e = AddEnemy(88, 65, 1000000);
    PlayerBase* ship = AddWeaponShip(96, 120);
    ship->holder.Select(WeaponId::LongLaser);
    Volleys(2);
    EXPECT_EQ(Lengths()[1], 41.0f);
    Hold(kFire, 1);
    EXPECT_EQ(e->hp, 1000000 - 90) << "the first volley's beams fall short";
    auto* item = FirstOf<ScoreItem>(ScoreItem::kLayer);
    ASSERT_NE(item, nullptr);
    // Beam 1 from (88, 120) straight up, 41 long.
    EXPECT_NEAR(item->x, 88.0f, 1e-4f);
    EXPECT_EQ(item->y, 120.0f - 41.0f);
}

// Left fans the left pair toward 250 and 260 by an eighth of the way a
// frame and lets the right pair back toward 270 by a sixteenth; right the
// mirror image; both or neither let all four back.
TEST_F(LongLasers, LeftAndRightFanTheBeamsAndBothTogetherLetThemBack) {
    struct Case {
        const char* what;
        std::uint8_t byte;
        std::vector<float> after;
    };
    constexpr std::uint8_t kLeft = InputBits::Left, kRight = InputBits::Right;
    // From 240, 250, 290 and 300.
    const Case cases[] = {
        {"left", kLeft, {241.25f, 251.25f, 288.75f, 298.125f}},
        {"right", kRight, {241.875f, 251.25f, 288.75f, 298.75f}},
        {"left and right", static_cast<std::uint8_t>(kLeft | kRight), {241.875f, 251.25f, 288.75f, 298.125f}},
        {"neither", 0, {241.875f, 251.25f, 288.75f, 298.125f}},
    };
    for (const Case& c : cases) {
        ResetScene();
        AddWeaponShip(96, 120, WeaponId::LongLaser);
        const float start[] = {240, 250, 290, 300};
        for (int b = 0; b < 4; ++b) Weapon().beamAngle[b] = start[b];
        Hold(static_cast<std::uint8_t>(kFire | c.byte), 1);
        EXPECT_EQ(Angles(), c.after) << c.what;
        const std::vector<ShotBase*> beams = NewShots(TaskLayer::Shot);
        ASSERT_EQ(beams.size(), 4u) << c.what;
        // Made in beam order at the front: the last one first in the layer.
        for (int b = 0; b < 4; ++b) {
            const Velocity v = VelocityFromAngle(c.after[static_cast<std::size_t>(b)], 1.0f);
            EXPECT_EQ(beams[static_cast<std::size_t>(3 - b)]->vx, v.vx) << c.what << ", beam " << b;
        }
    }
    // Held long, the fan settles on its aims.
    ResetScene();
    AddWeaponShip(96, 120, WeaponId::LongLaser);
    Hold(kFire | InputBits::Left, 200);
    const std::vector<float> fanned = Angles();
    const float aims[] = {250, 260, 270, 270};
    for (int b = 0; b < 4; ++b) EXPECT_NEAR(fanned[static_cast<std::size_t>(b)], aims[b], 1e-3f) << b;
}

TEST_F(LongLasers, LettingGoOrSelectingItAgainPutsEveryBeamBackToNothing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> after;  // bytes after three volleys
        bool reselect;
        float length;
    };
    const Case cases[] = {
        {"one frame without fire", {0}, false, 0},
        {"button 3 holds it as button 1 does", {InputBits::Button3}, false, 72},
        {"selected again", {}, true, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::LongLaser);
        Volleys(3, InputBits::Left);
        EXPECT_EQ(Lengths()[0], 72.0f) << c.what;
        EXPECT_NE(Angles()[0], 270.0f) << c.what;
        if (!c.after.empty()) {
            Input(c.after);
            Step(static_cast<int>(c.after.size()));
        }
        if (c.reselect) ship->holder.Select(WeaponId::LongLaser);
        EXPECT_EQ(Lengths(), std::vector<float>(4, c.length)) << c.what;
        if (c.length == 0) {
            EXPECT_EQ(Angles(), std::vector<float>(4, 270.0f)) << c.what;
        }
    }
}

// The beam lives for one update: made in the ship's update, drawn in that
// frame, tested by the enemies in the next and then gone.
TEST_F(LongLasers, ABeamLastsOneFrameAndTheWeaponStateOutlivesIt) {
    AddWeaponShip(96, 120, WeaponId::LongLaser);
    Hold(kFire, 1);
    std::vector<ShotBase*> beams = NewShots(TaskLayer::Shot);
    ASSERT_EQ(beams.size(), 4u);
    auto* beam = dynamic_cast<LongLaser*>(beams.front());
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->length, &Weapon().beamLength[3]) << "the last beam, made last, shares the weapon's entry";
    EXPECT_EQ(beam->GetY(), 128.0f - 24.0f) << "its tip";
    Hold(kFire, 1);
    EXPECT_EQ(beam->state, TaskState::Dead);
    EXPECT_TRUE(NewShots(TaskLayer::Shot).empty()) << "the cooldown of 2";
}

TEST_F(LongLasers, ABeamThePoolCannotHoldIsNotGrown) {
    PlayerBase* ship = AddWeaponShip(96, 120, WeaponId::LongLaser);
    LeaveRoomFor(sizeof(LongLaser), 2);
    EXPECT_TRUE(ship->holder.TryShoot(ship));
    EXPECT_EQ(Lengths(), (std::vector<float>{24, 24, 0, 0}));
    EXPECT_EQ(ship->holder.cooldown, 2);
}

// 8 x 8 pieces of the needle cell for the heading, as flat shapes in colour
// 4, 7 pixels apart while short of the length.
TEST_F(LongLasers, ABeamIsDrawnAsPiecesEvery7Pixels) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    // Heading 270: 5 on is 275, half a turn on 95, needle 8 from (384, 8).
    constexpr int kCellX = 384 + 8 * 8;
    struct Case {
        float length;
        int pieces;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {14, 2}, {15, 3}, {22, 4}};
    for (const Case& c : cases) {
        ResetScene();
        Unmoved();
        float length = 0.0f;
        tasks().CreateBack<LongLaser>(TaskLayer::Shot, 60.0f, 100.0f, 270.0f, &length, std::int8_t{7});
        length = c.length;
        DrawLayers(TaskLayer::Shot, TaskLayer::Shot);
        // The pieces overlap by a row: the screen is their union.
        std::vector<std::uint8_t> want(static_cast<std::size_t>(gs.screen.Width() * gs.screen.Height()), 0);
        for (int k = 0; k < c.pieces; ++k) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if (PixelAt(gs.commonSheet, kCellX + x, 8 + y) == 0) continue;
                    want[static_cast<std::size_t>((96 - 7 * k + y) * gs.screen.Width() + 56 + x)] = 4;
                }
            }
        }
        int differ = 0;
        for (int y = 0; y < gs.screen.Height(); ++y) {
            for (int x = 0; x < gs.screen.Width(); ++x) {
                differ += PixelAt(gs.screen, x, y) != want[static_cast<std::size_t>(y * gs.screen.Width() + x)] ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << "length " << c.length;
        EXPECT_EQ(LitPixels() > 0, c.pieces > 0) << "length " << c.length;
    }
}

}  // namespace
