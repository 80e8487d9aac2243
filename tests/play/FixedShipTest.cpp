// The Fixed ship through GameState::UpdateFrame: the reticle eased by the
// ship's velocity, the throw with its price and cadence, the square's two
// frames of anchoring and bullet cancel, the weapon made the default by an
// attach or by button 1 and kept after the enemy is gone, and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlaySceneFixture.h"
#include "play/BombParticle.h"
#include "play/Player5.h"
#include "play/ScoreEffects.h"
#include "play/TargetAnchor.h"
#include "weapons/StingShot.h"

namespace {

// Scripts button bytes frame by frame, steps the whole game, then reads the ship, its weapon
// holder, the energy and the task lists. A throw shows on the second of two B2 bytes in a row, so
// a throwing script opens with {B2, B2} and Step(2) ends on the frame that made the square. The
// square gets its first update in the next step and its second one step later, and there the
// anchoring and the bullet cancel are seen. Energy pays for the throw and for the cancelled
// bullets; once none is left the rank gauge rises instead.
constexpr std::uint8_t B1 = InputBits::Button1;
constexpr std::uint8_t B2 = InputBits::Button2;
constexpr std::uint8_t B3 = InputBits::Button3;
// LastSounds() holds one bit per sound id, so a sound is tested by masking rather than by
// comparing the whole value.
constexpr std::uint32_t kThrowSound = 1u << SoundEffectId::Anchor;
constexpr std::uint32_t kAttachSound = 1u << SoundEffectId::AnchorHit;

class FixedShip : public PlaySceneFixture {
public:
    // The square thrown in the frame just stepped, or null.
    TargetAnchor* NewSquare() const {
        // The first square of the layer is enough: throws lie at least four frames apart, and a
        // square is dead after two updates. A frame counter of 0 means that it has not had an
        // update of its own yet, so a square from an earlier step is not counted as a second
        // throw.
        TargetAnchor* square = FirstOf<TargetAnchor>(TargetAnchor::kLayer);
        return square != nullptr && square->frame == 0 ? square : nullptr;
    }
    // The holder's current and default weapons are compared with these pointers by identity, so a
    // test sees which weapon is held and not merely an equal one.
    static ShootManager::ShootBase* WeaponOf(std::int32_t id) { return ShootManager::Set(0)->Weapon(id); }
};

TEST_F(FixedShip, TheReticleIsEasedTowardWhereTheShipsVelocityPushesIt) {
    struct Case {
        const char* what;
        std::uint8_t byte;
        PlayerState state;
        float firstAngle, firstDistance;  // after one frame from 270 and 64
        float angle, distance;            // after 300
    };
    // Each frame closes a sixteenth of the gap to the target. Left pulls the angle toward 240, so
    // the first step is 30 / 16 = 1.875, giving 268.125; up pulls the distance toward 80, 16 / 16
    // = 1, giving 65. Down aims at 32, twice as far away, hence the step of 2 to 62. These steps
    // are exact in binary, which is why the first frame can be compared with EXPECT_EQ.
    const Case cases[] = {
        {"left and up", InputBits::Left | InputBits::Up, PlayerState::Normal, 268.125f, 65.0f, 240, 80},
        {"right and down", InputBits::Right | InputBits::Down, PlayerState::Normal, 271.875f, 62.0f, 300, 32},
        {"up", InputBits::Up, PlayerState::Normal, 270, 65.0f, 270, 80},
        {"still", 0, PlayerState::Normal, 270, 64, 270, 64},
        {"respawning: no velocity", InputBits::Left | InputBits::Up, PlayerState::Respawn, 270, 64, 270, 64},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player5* ship = AddPlayer<Player5>(96, 100, c.state, 1000);
        EXPECT_EQ(ship->reticleAngle, 270.0f) << c.what;
        EXPECT_EQ(ship->reticleDistance, 64.0f) << c.what;
        Input(std::vector<std::uint8_t>(300, c.byte));
        Step();
        EXPECT_EQ(ship->reticleAngle, c.firstAngle) << c.what;
        EXPECT_EQ(ship->reticleDistance, c.firstDistance) << c.what;
        Step(299);
        // The easing only approaches its target: after 300 frames the gap has shrunk by
        // (15/16)^300, far below the tolerance, but it need not be exactly zero.
        EXPECT_NEAR(ship->reticleAngle, c.angle, 1e-3) << c.what;
        EXPECT_NEAR(ship->reticleDistance, c.distance, 1e-3) << c.what;
    }
    // And back to straight up at 64 once the ship stands still.
    Player5* ship = FirstOf<Player5>(TaskLayer::Player);
    // The ship is the one left by the last case, which was respawning and so had no velocity. It
    // has to be back in play for this part to test a ship that merely stands still.
    ship->state = PlayerState::Normal;
    ship->reticleAngle = 240;
    ship->reticleDistance = 80;
    Input({});
    Step(300);
    EXPECT_NEAR(ship->reticleAngle, 270, 1e-3);
    EXPECT_NEAR(ship->reticleDistance, 64, 1e-3);
}

TEST_F(FixedShip, AThrowPutsASquareAtTheReticleAtMostEveryFourFrames) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<int> throws;
    };
    // Frames count from 0 and a press acts on its second byte. In the third row the second press
    // would act on frame 4, three after the throw on frame 1, and is refused. The last row shows
    // that a refused press is dropped and not stored: nothing comes of frame 4, and the next throw
    // is on frame 8 from a new press.
    const Case cases[] = {
        {"a press", {B2, B2}, {1}},
        {"held: one", {B2, B2, B2, B2, B2, B2, B2}, {1}},
        {"presses three frames apart: the second too soon", {B2, B2, 0, B2, B2, 0}, {1}},
        {"four frames apart", {B2, B2, 0, 0, B2, B2}, {1, 5}},
        {"three presses", {B2, B2, 0, B2, B2, 0, 0, B2, B2}, {1, 8}},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.energy = 500;
        Player5* ship = AddPlayer<Player5>(96, 100);
        Input(c.bytes);
        std::vector<int> throws;
        for (std::size_t f = 0; f < c.bytes.size(); ++f) {
            // Read before the step, so that the difference below is the price of this one frame.
            const std::uint16_t energy = play().current.energy;
            Step();
            if (const TargetAnchor* square = NewSquare()) {
                throws.push_back(static_cast<int>(f));
                EXPECT_EQ(square->boxSize, 24.0f) << c.what;
                EXPECT_EQ(square->x, ship->ReticleX()) << c.what;
                EXPECT_EQ(square->y, ship->ReticleY()) << c.what;
                EXPECT_EQ(energy - play().current.energy, Player5::kThrowCost) << c.what;
                // With 3 left at the end of the throwing frame, frames 2, 3 and 4 after a throw on
                // frame 1 are still blocked and frame 5 is the first free one.
                EXPECT_EQ(ship->targetCooldown, 3) << c.what << ": lowered after the frame's end step";
                EXPECT_NE(LastSounds() & kThrowSound, 0u) << c.what;
                EXPECT_GE(CountOf<BombParticle>(TaskLayer::Effect), 1) << c.what;
            }
        }
        EXPECT_EQ(throws, c.throws) << c.what;
        // A flag and not a count: it is 1 after one throw and after two.
        EXPECT_EQ(play().current.anchorUsed, 1) << c.what;
    }
}

TEST_F(FixedShip, AThrowCosts32AndLetsTheAnchoredEnemyGo) {
    struct Case {
        const char* what;
        std::uint16_t energy, after;
        std::int16_t gauge;
    };
    // The price is limited to what is there, so 20 falls to 0 rather than wrapping round. The
    // gauge rises only if nothing could be paid at all. The energy is stored unsigned but judged
    // as signed 16 bits: 60000 - 65536 = -5536 counts as none, and the throw leaves it at 0.
    const Case cases[] = {
        {"plenty", 100, 68, 0},
        {"20 leaves 0", 20, 0, 0},
        {"none: the gauge rises", 0, 0, 1},
        {"60000 reads -5536", 60000, 0, 1},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player5* ship = AddPlayer<Player5>(96, 120);
        // Well away from the reticle at (96, 56), so the new square has no part in what happens to
        // this anchor.
        SceneEnemy<1>* enemy = AddHarmlessEnemy(20, 20, 5);
        ship->AttachAnchor(enemy);
        // Guards the test's premise: unless the attach had switched the weapon, the return to the
        // default below would prove nothing.
        ASSERT_EQ(ship->holder.current, WeaponOf(5)) << c.what;
        ship->holder.SetDefault(0);  // so that the throw's return shows
        play().current.energy = c.energy;
        play().rankGauge = 0;
        Input({B2, B2});
        Step(2);
        // The step ends on the throwing frame, before the square's first update, so the throw
        // itself has let the enemy go.
        EXPECT_TRUE(ship->anchors.Empty()) << c.what;
        EXPECT_EQ(ship->holder.current, ship->holder.defaultWeapon) << c.what;
        EXPECT_EQ(ship->holder.weaponIndex, -1) << c.what;
        EXPECT_EQ(play().current.energy, c.after) << c.what;
        EXPECT_EQ(play().rankGauge, c.gauge) << c.what;
    }
}

// A square at (100, 60) cancels on each of its two updates the live
// bullets strictly within 24 of it.
TEST_F(FixedShip, TheSquareCancelsTheBulletsWithinItsRadiusForEnergyOrTheRankGauge) {
    struct Case {
        const char* what;
        std::uint16_t energy, after;
        std::int16_t gauge;
    };
    // Two of the three bullets are in reach. With 3 energy the first takes 2 and leaves 1, and the
    // second takes that last 1 instead of going below zero. With none, each bullet adds 1 to the
    // gauge.
    const Case cases[] = {
        {"powered: 2 a bullet", 100, 96, 0},
        {"three left: the second bullet still pays", 3, 0, 0},
        {"none: the gauge a bullet", 0, 0, 2},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.energy = c.energy;
        play().current.crystal = 347;
        play().rankGauge = 0;
        // The square is made directly, with no ship in the scene, so no throw price mixes with the
        // energy spent on bullets.
        tasks().CreateBack<TargetAnchor>(TargetAnchor::kLayer, 100.0f, 60.0f, 24.0f);
        // The size of 24 serves as a radius here, not as a box width: a bullet 23.9 to the side is
        // taken although half the box is only 12. The diagonal one lies at sqrt(16² + 16²) = 22.6.
        Bullet* taken = AddBullet(123.9f, 60);
        Bullet* edge = AddBullet(100, 84);
        Bullet* diagonal = AddBullet(84, 44);  // 22.6
        Step();
        EXPECT_EQ(taken->state, TaskState::Dead) << c.what;
        EXPECT_EQ(diagonal->state, TaskState::Dead) << c.what;
        EXPECT_NE(edge->state, TaskState::Dead) << c.what << ": exactly 24 away";
        EXPECT_EQ(play().current.energy, c.after) << c.what;
        EXPECT_EQ(play().rankGauge, c.gauge) << c.what;
        // Each popup is worth the crystal count rounded down to tens.
        int popups = 0;
        // The task list is ordered by layer, so the walk ends at the first task of another layer.
        for (Task* t = tasks().FirstInLayer(ScoreEffect::kLayer); t != nullptr && t->layer == ScoreEffect::kLayer;
             t = t->next) {
            const auto* popup = dynamic_cast<ScoreEffect*>(t);
            ASSERT_NE(popup, nullptr) << c.what;
            EXPECT_EQ(popup->value, 340) << c.what;
            EXPECT_EQ(popup->frame, -6) << c.what;
            // Decided for each bullet before it pays. In the case with 3 energy the second bullet
            // finds 1 left and ends at 0, yet its popup still has the flag.
            EXPECT_EQ(popup->dropsScoreItem, c.energy != 0 ? 1 : 0) << c.what;
            ++popups;
        }
        EXPECT_EQ(popups, 2) << c.what;
        // Now 23.9 away, just inside the radius, so only the square's second update can have taken
        // it.
        edge->y = 83.9f;
        Step();
        EXPECT_EQ(edge->state, TaskState::Dead) << c.what << ": the second frame cancels too";
        // A dead task is still in the list at the end of the frame in which it dies, so FirstOf
        // still finds the square.
        EXPECT_EQ(FirstOf<TargetAnchor>(TargetAnchor::kLayer)->state, TaskState::Dead) << c.what;
    }
}

TEST_F(FixedShip, AThrowAt20LeavesNoEnergySoItsSquareRaisesTheGaugeAndItsPopupsDropNothing) {
    play().current.energy = 20;
    play().rankGauge = 0;
    AddPlayer<Player5>(96, 130);
    // The reticle is at (96, 66), 64 above the ship, so all three bullets lie within 10 of the
    // coming square, while the ship is far enough away not to be hit.
    for (float dx : {-10.0f, 0.0f, 10.0f}) AddBullet(96 + dx, 66);
    Input({B2, B2});
    Step(2);
    EXPECT_EQ(play().current.energy, 0);
    EXPECT_EQ(play().rankGauge, 0) << "the throw itself was paid for";
    // The square's first update: with the energy already at 0, three bullets raise the gauge by 3.
    Step();
    EXPECT_EQ(play().rankGauge, 3);
    EXPECT_EQ(CountOf<ScoreEffect>(ScoreEffect::kLayer), 3);
    for (Task* t = tasks().FirstInLayer(ScoreEffect::kLayer); t != nullptr && t->layer == ScoreEffect::kLayer;
         t = t->next) {
        EXPECT_EQ(static_cast<ScoreEffect*>(t)->dropsScoreItem, 0);
    }
}

TEST_F(FixedShip, TheSquareAnchorsWhatItTouchesOnBothOfItsFramesAndTheLastStays) {
    Player5* ship = AddPlayer<Player5>(96, 130);
    // Contact reaches just under 20 to the side. The order of creation matters: the first enemy is
    // touched too but gives way to the second, and if the third were touched at exactly 20 it
    // would come last and take the entry.
    SceneEnemy<1>* first = AddHarmlessEnemy(96 - 19.9f, 66, 2);
    SceneEnemy<1>* second = AddHarmlessEnemy(96, 66, 4);
    SceneEnemy<1>* beyond = AddHarmlessEnemy(96 + 20, 66, 6);
    play().current.energy = 200;
    Input({B2, B2});
    Step(2);
    ASSERT_NE(NewSquare(), nullptr);
    EXPECT_EQ(NewSquare()->y, 66.0f) << "64 above the ship";
    for (int frame = 0; frame < 2; ++frame) {
        // A value no rope point would have here. If it is overwritten, the rope was laid out again
        // by this frame's attach.
        ship->rope.x[20] = -100.0f;
        Step();
        EXPECT_NE(LastSounds() & kAttachSound, 0u) << frame << ": the hit sound anew";
        // Index 0 is a single entry: a further attach replaces the anchored enemy instead of
        // adding to it.
        EXPECT_EQ(ship->anchors.LastIndex(), 0) << frame;
        EXPECT_EQ(ship->anchors.entries[0].serialId, second->serialId) << frame << ": the last attached";
        EXPECT_NE(ship->rope.x[20], -100.0f) << frame << ": the rope anew";
    }
    (void)first;
    (void)beyond;
    Step();
    EXPECT_EQ(LastSounds() & kAttachSound, 0u) << "the square is gone";
    EXPECT_EQ(ship->weapon, 4);
    EXPECT_EQ(ship->holder.defaultWeapon, WeaponOf(4));
}

TEST_F(FixedShip, TheAnchoredWeaponStaysTheDefaultAndFiresOnLayer7OnceItsEnemyIsGone) {
    Player5* ship = AddPlayer<Player5>(96, 130);
    SceneEnemy<1>* enemy = AddHarmlessEnemy(96, 66, 4);  // "Wide"
    play().current.energy = 200;
    // The throw falls on frame 1 and the square attaches on frames 2 and 3, while button 3 is
    // already held from frame 2. Stepping four frames therefore ends with the enemy anchored and
    // shots in the air.
    std::vector<std::uint8_t> bytes = {B2, B2, B2 | B3, B3, B3, B3};
    Input(bytes);
    Step(4);
    ASSERT_EQ(ship->anchors.entries[0].serialId, enemy->serialId);
    EXPECT_EQ(ship->weapon, 4) << "the weapon byte the stage's end carries on";
    EXPECT_EQ(ship->holder.current, WeaponOf(4));
    EXPECT_EQ(ship->holder.defaultWeapon, WeaponOf(4));
    EXPECT_GT(CountOf<StingShot>(TaskLayer::AnchoredShot), 0) << "anchored: layer 9";
    enemy->hp = 0;
    Input(std::vector<std::uint8_t>(20, B3));
    Step();  // the frame's volley still goes out anchored
    // Clears both shot layers, so that the counts below see only what is fired in the remaining 19
    // frames, after the enemy is gone.
    tasks().KillRange(TaskLayer::Shot, TaskLayer::AnchoredShot);
    Step(19);
    EXPECT_TRUE(ship->anchors.Empty());
    EXPECT_EQ(ship->holder.current, WeaponOf(4)) << "kept";
    EXPECT_GT(CountOf<StingShot>(TaskLayer::Shot), 0) << "the default with nothing anchored: layer 7";
    EXPECT_EQ(CountOf<StingShot>(TaskLayer::AnchoredShot), 0);
    // A hit returns to the default, which is still that weapon.
    AddBullet(ship->x, ship->y);
    // The current weapon must still be 4 after the hit, which would fail if losing the enemy had
    // quietly put the default back to weapon 0.
    Step();
    EXPECT_EQ(ship->state, PlayerState::Dead);
    EXPECT_EQ(ship->holder.current, WeaponOf(4));
}

TEST_F(FixedShip, Button1FixesTheFirstAnchoredEnemysWeaponAsCurrentAndDefault) {
    struct Case {
        const char* what;
        bool anchored;
        std::uint8_t weaponByte;
        ShootManager::ShootBase* current;
    };
    // The weapon pointers are taken once, before the first ResetScene, and compared after it, so
    // the test relies on the weapons staying at the same addresses across a reset. With nothing
    // anchored, the weapon byte becomes 255 and weapon 0 is used.
    for (const Case& c : {Case{"anchored", true, 13, WeaponOf(13)}, Case{"nothing anchored", false, 255, WeaponOf(0)}}) {
        ResetScene();
        Player5* ship = AddPlayer<Player5>(96, 130);
        SceneEnemy<1>* enemy = AddHarmlessEnemy(30, 30, 13);
        // Added straight to the list and not through AttachAnchor, which would already set the
        // weapon and its default and hide what button 1 does.
        if (c.anchored) ship->anchors.Add(enemy->serialId, enemy->x, enemy->y, 13);
        Input({B1, B1});
        Step(2);
        EXPECT_EQ(ship->weapon, c.weaponByte) << c.what;
        EXPECT_EQ(ship->holder.current, c.current) << c.what;
        EXPECT_EQ(ship->holder.defaultWeapon, c.current) << c.what;
        EXPECT_EQ(ship->holder.weaponIndex, -1) << c.what;
        // Button 1 only reads the anchor: the enemy stays attached, unlike with a throw.
        EXPECT_EQ(ship->anchors.Empty(), !c.anchored) << c.what;
    }
}

TEST_F(FixedShip, TheReticleIsEightChainLinksTurningRoundItsPointAndTheSquareASilhouette) {
    struct Case {
        const char* what;
        std::uint16_t energy;
        std::uint8_t colour;
    };
    for (const Case& c : {Case{"energy left", 100, 7}, Case{"spent", 0, 5}}) {
        ResetScene();
        gs.commonSheet.Create(1024, 784);
        // One lit pixel in each 8 by 8 cell, at (3, 3) inside it. Whichever cell a link uses, it
        // adds exactly one pixel, so the colour count is the number of links.
        for (int n = 0; n < 16; ++n) DIB4::SetPixel(&gs.commonSheet, 384 + 8 * n + 3, 11, 1);
        play().shakeX = play().shakeY = 0;
        play().scroll = 0;
        play().current.energy = c.energy;
        gs.config.battleReport[BattleReportCounters::PlayTime] = 0;
        AddPlayer<Player5>(80, 100);
        // Drawn without a step, so the reticle is still at its start of 270 degrees and 64, the
        // point (80, 36).
        DrawLayers(TaskLayer::Player, TaskLayer::Player);
        EXPECT_EQ(ColourCounts()[c.colour], 8) << c.what;
        // The links round (80, 36) at 16, the first at 0 degrees.
        EXPECT_EQ(PixelAt(gs.screen, 80 + 16 - 4 + 3, 36 - 4 + 3), c.colour) << c.what;
    }
    ResetScene();
    UsePatternSheets();
    play().scroll = 0;
    // Half of 24 is taken off: 60.5 - 12 = 48.5 is drawn from column 48, and 24 columns end at 71.
    // Rows run from 38 to 61 in the same way.
    TargetAnchor* square = tasks().CreateBack<TargetAnchor>(TargetAnchor::kLayer, 60.5f, 50.5f, 24.0f);
    DrawLayers(TargetAnchor::kLayer, TargetAnchor::kLayer);
    EXPECT_EQ(ColourCounts()[7], 24 * 24);
    EXPECT_EQ(PixelAt(gs.screen, 48, 38), 7);
    EXPECT_EQ(PixelAt(gs.screen, 71, 61), 7);
    (void)square;
}

}  // namespace
