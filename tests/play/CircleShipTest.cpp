// The Circle ship through GameState::UpdateFrame: the ring opened and
// closed by the anchor button with its drain and cost, the ring anchors it
// leaves each frame, what they catch and how they turn bullets, the kept
// list and its turn, the hit that breaks the ring, and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Maths.h"
#include "play/BulletEraseEffect.h"
#include "play/Player3.h"
#include "play/RingAnchor.h"

namespace {

constexpr std::uint8_t B2 = InputBits::Button2;
// One bit per sound effect id, to be held against the mask from LastSounds(). A nonzero result
// means that sound was among the ones of the last step.
constexpr std::uint32_t kOpenSound = 1u << SoundEffectId::Anchor;
constexpr std::uint32_t kCloseSound = 1u << SoundEffectId::AnchorCancel;

// Adds to the shared play scene a way to place a ring anchor by hand, without a ship, and a way to
// list the ones that stand.
class CircleShip : public PlaySceneFixture {
public:
    // A ring anchor of that radius standing at (x, y), at the back of layer 11.
    RingAnchor* AddRing(float x, float y, float radius) {
        RingAnchor* ring = tasks().CreateBack<RingAnchor>(RingAnchor::kLayer, x, y, 0.0f, 0.0f);
        // The constructor gets only the position and two zeros, so the radius has to be set here,
        // before the next step updates the ring.
        ring->radius = radius;
        return ring;
    }
    std::vector<RingAnchor*> Rings() const {
        std::vector<RingAnchor*> rings;
        // Layers follow one another in a single linked list, so the walk must stop where the layer
        // number changes and not only at the end of the list.
        for (Task* t = gs.tasks.FirstInLayer(RingAnchor::kLayer); t != nullptr && t->layer == RingAnchor::kLayer;
             t = t->next) {
            // A dead task stays linked until a later pass unlinks it, so it is left out here. The
            // order of the list is kept, and the tests rely on that to read the newest ring at
            // index 0.
            if (auto* ring = dynamic_cast<RingAnchor*>(t); ring != nullptr && t->state != TaskState::Dead) {
                rings.push_back(ring);
            }
        }
        return rings;
    }
};

TEST_F(CircleShip, APressOpensTheRingAtSixAndTheNextClosesItForFourAndTheOpenFramesDrain) {
    play().current.energy = 300;
    play().current.score = 0;
    Player3* ship = AddPlayer<Player3>(100, 100);
    // The enemy stands 4 above the ship, inside even the opening radius of 6, so it can be held
    // from the start.
    SceneEnemy<1>* enemy = AddHarmlessEnemy(100, 96, 6);
    // Pressed on frames 1 and 5: open on frames 1 to 4.
    Input({B2, B2, 0, 0, B2, B2, 0});
    Step();
    // The button is already down on this first frame, yet the ring stays closed; the opening shows
    // only after the second step.
    EXPECT_FALSE(ship->RingOpen());
    Step();
    EXPECT_NE(LastSounds() & kOpenSound, 0u);
    EXPECT_EQ(play().current.anchorUsed, 1);
    std::vector<RingAnchor*> rings = Rings();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->radius, 6.0f) << "the first ring anchor has the opening radius";
    EXPECT_EQ(rings[0]->x, ship->x);
    // Growth covers an eighth of the way to 48 each frame. The opening frame already grows once, 6
    // + 42 / 8 = 11.25, but its ring anchor was made before that and keeps 6.
    EXPECT_EQ(ship->ringRadius, 6.0f + 42.0f * 0.125f);
    // The radii of the ring anchors follow the growth; two stand at a time.
    float radius = ship->ringRadius;
    for (int f = 2; f < 5; ++f) {
        Step();
        rings = Rings();
        ASSERT_EQ(rings.size(), 2u) << f;
        // The newest ring anchor carries the radius the ship had before this frame's growth, so
        // the comparison has to come before `radius` is advanced. The values run 11.25, 15.84,
        // 19.86 and so on.
        EXPECT_EQ(rings[0]->radius, radius) << f << ": the newest first";
        radius += (48.0f - radius) * 0.125f;
        EXPECT_EQ(ship->ringRadius, radius) << f;
        EXPECT_FALSE(ship->anchors.Empty()) << f << ": the enemy's centre is inside";
    }
    EXPECT_EQ(play().current.energy, 300 - 4) << "4 open frames";
    // Each open frame that takes a point of energy pays 10 points of score, so 4 frames give 40.
    EXPECT_EQ(play().current.score, 40u);
    Step();  // the close
    EXPECT_NE(LastSounds() & kCloseSound, 0u);
    EXPECT_FALSE(ship->RingOpen());
    EXPECT_TRUE(ship->anchors.Empty());
    EXPECT_EQ(ship->holder.weaponIndex, -1);
    EXPECT_EQ(play().current.energy, 300 - 4 - 4) << "the closing frame drains nothing";
    EXPECT_EQ(CountOf<AnchorEraseEffect>(TaskLayer::Effect), 16);
    EXPECT_EQ(Rings().size(), 1u) << "the last ring anchor lives its second update";
    Step();
    EXPECT_TRUE(Rings().empty());
    // Being held by the ring takes no hit points from the enemy.
    EXPECT_EQ(enemy->hp, 100000);
}

TEST_F(CircleShip, TheOpenRingDrainsInEveryStateAndWithNothingAnchored) {
    const std::vector<std::uint8_t> presses = {B2, B2, 0, B2, B2};
    // Each row runs 5 frames with an open ring. Energy falls by 1 a frame and pays 10 points while
    // there is some; a frame that finds none raises the rank gauge by 1 instead. With 2 energy
    // that is 2 paid frames for 20 points, then 3 on the gauge.
    struct Case {
        const char* what;
        PlayerState state;
        std::vector<std::uint8_t> bytes;
        std::uint16_t energy;
        std::uint16_t after;  // 5 frames later
        std::int16_t gauge;
        std::uint32_t score;
    };
    const Case cases[] = {
        {"normal", PlayerState::Normal, {}, 100, 95, 0, 50},
        {"at the stage's end, presses do nothing", PlayerState::StageOver, presses, 100, 95, 0, 50},
        {"respawning, presses do nothing", PlayerState::Respawn, presses, 100, 95, 0, 50},
        {"two left", PlayerState::Normal, {}, 2, 0, 3, 20},
        {"none: the gauge every frame", PlayerState::Normal, {}, 0, 0, 5, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        play().current.energy = c.energy;
        play().current.score = 0;
        play().rankGauge = 0;
        Player3* ship = AddPlayer<Player3>(100, 100, c.state, 200);
        // Writing a radius is enough to open the ring: a nonzero radius is what counts as open. No
        // press is needed, which lets the states that ignore the button be tried too.
        ship->ringRadius = 20;
        Input(c.bytes);
        Step(5);
        EXPECT_TRUE(ship->RingOpen()) << c.what;
        EXPECT_EQ(play().current.energy, c.after) << c.what;
        EXPECT_EQ(play().current.score, c.score) << c.what;
        // The points of the drain go to the stage's score as well as to the total.
        EXPECT_EQ(play().stageScore, c.score) << c.what;
        EXPECT_EQ(play().rankGauge, c.gauge) << c.what;
        EXPECT_TRUE(ship->anchors.Empty()) << c.what;
    }
}

TEST_F(CircleShip, DrainedDryTheRingStillCatchesButTurnsNoBullets) {
    play().current.energy = 0;
    play().rankGauge = 0;
    Player3* ship = AddPlayer<Player3>(100, 100);
    ship->ringRadius = 30;
    AddHarmlessEnemy(110, 100, 7);
    // The bullet starts 20 from the ship, well inside the radius of 30, and flies left at speed 1.
    // Three undisturbed frames take it from 120 to 117.
    Bullet* bullet = AddBullet(120, 100, 180.0f, 1.0f);
    Step(3);
    EXPECT_EQ(ship->anchors.LastIndex(), 0);
    // The holder takes the weapon index the enemy was created with, the third argument of
    // AddHarmlessEnemy.
    EXPECT_EQ(ship->holder.weaponIndex, 7);
    EXPECT_EQ(play().rankGauge, 3);
    EXPECT_EQ(bullet->deflected, 0);
    EXPECT_EQ(bullet->x, 117.0f) << "it flies on toward the ship";
    EXPECT_EQ(play().current.energy, 0);
}

TEST_F(CircleShip, ARingAnchorCatchesAnEnemyWhoseCentreIsStrictlyInside) {
    // The distance from centre to centre must be below 20, whatever the enemy's size. At (14, 14)
    // it is 19.80 and the enemy is caught; at (14.2, 14.2) it is 20.08 and it is not.
    struct Case {
        const char* what;
        float dx, dy;  // the enemy's centre from the ring's
        float size;
        bool caught;
    };
    const Case cases[] = {
        {"inside", 10, 0, 16, true},
        {"just inside", 0, 19.9f, 16, true},
        {"on the ring", 20, 0, 16, false},
        {"a large shape reaching in, the centre outside", 22, 0, 64, false},
        {"diagonal inside", 14, 14, 8, true},
        {"diagonal outside", 14.2f, 14.2f, 8, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player3* ship = AddPlayer<Player3>(40, 130);
        // The ship's own ring has to be open, since a closed ship refuses every attach. At about
        // 92 from the placed ring it cannot reach the enemies itself, so a catch can come only
        // from the ring under test.
        ship->ringRadius = 30;  // its own ring stays far away
        SceneEnemy<1>* enemy = AddHarmlessEnemy(100 + c.dx, 60 + c.dy, 5, c.size);
        // Mirrored through the ring's centre, the second enemy has the same distance as the first
        // and must get the same answer.
        SceneEnemy<1>* second = AddHarmlessEnemy(100 - c.dx, 60 - c.dy, 8, c.size);
        AddRing(100, 60, 20);
        Step();
        EXPECT_EQ(ship->anchors.IndexOf(enemy->serialId) >= 0, c.caught) << c.what;
        EXPECT_EQ(ship->anchors.IndexOf(second->serialId) >= 0, c.caught) << c.what << ": one ring, several enemies";
    }
}

TEST_F(CircleShip, OnlyAnOpenRingAttachesAndSixteenFillTheList) {
    Player3* ship = AddPlayer<Player3>(100, 130);
    SceneEnemy<1>* early = AddHarmlessEnemy(100, 60, 1);
    // With the radius still at zero the call is dropped whole: no entry in the list and no request
    // for the hit sound.
    ship->AttachAnchor(early);
    EXPECT_TRUE(ship->anchors.Empty()) << "closed";
    EXPECT_EQ(gs.soundEffects[SoundEffectId::AnchorHit].request, SoundRequest::None);

    ship->ringRadius = 40;
    std::vector<SceneEnemy<1>*> enemies;
    // The enemies stand at x 100 to 108 and y 120, at most 12.8 from the ship, so the ring covers
    // all 17. The early one is 70 away, beyond the full radius of 48, and takes no place in the
    // list.
    for (int i = 0; i < 17; ++i) enemies.push_back(AddHarmlessEnemy(100 + i * 0.5f, 120, i));
    play().current.energy = 100;
    Step(2);  // the ring anchor made in the first frame catches in the second
    EXPECT_EQ(ship->anchors.LastIndex(), 15);
    EXPECT_LT(ship->anchors.IndexOf(enemies[15]->serialId), 16);
    EXPECT_EQ(ship->anchors.IndexOf(enemies[16]->serialId), -1) << "the seventeenth is ignored";
    // Weapon indices equal creation order here, so 15 shows that the holder follows the last enemy
    // accepted and that the refused seventeenth did not change it.
    EXPECT_EQ(ship->holder.weaponIndex, 15);
}

// A ring of radius 20 at (100, 100) with energy left: each bullet starts
// flying at the centre at speed 2, or along (0, 1) when `across`.
TEST_F(CircleShip, TheRingTurnsTheBulletsThatEnteredItOutwardAndSlowsThemOutside) {
    // The `deflected` mark records that a bullet has been inside the ring. Inside, a bullet is
    // marked and turned; on or beyond the edge only a marked one is turned, and strictly outside
    // it is slowed too. At 130 a marked bullet moves 2 * 0.25 = 0.5 to 130.5, while an unmarked
    // one flies on to 128.
    struct Case {
        const char* what;
        float x, y;
        std::uint8_t deflectedBefore;
        bool turned;
        float movedX, movedY;  // after its move, a quarter step when slowed
    };
    const Case cases[] = {
        {"inside: turned, full speed", 110, 100, 0, true, 112, 100},
        {"inside, marked before", 90, 100, 1, true, 88, 100},
        {"exactly on the ring: untouched", 120, 100, 0, false, 118, 100},
        {"on the ring, marked: turned, not slowed", 100, 120, 1, true, 100, 122},
        {"outside, marked: turned and slowed", 130, 100, 1, true, 130.5f, 100},
        {"outside, unmarked: untouched", 130, 100, 0, false, 128, 100},
    };
    for (const Case& c : cases) {
        ResetScene();
        // A ring turns bullets only while there is energy, so every case needs some, even with no
        // ship in the scene.
        play().current.energy = 100;
        AddRing(100, 100, 20);
        Bullet* bullet = AddBullet(c.x, c.y, Atan2Deg(100 - c.y, 100 - c.x), 2.0f);
        bullet->deflected = c.deflectedBefore;
        // The ring anchor's update, then the bullet's move.
        Step();
        EXPECT_EQ(bullet->deflected, c.turned || c.deflectedBefore != 0 ? 1 : 0) << c.what;
        EXPECT_NEAR(bullet->x, c.movedX, 1e-4) << c.what;
        EXPECT_NEAR(bullet->y, c.movedY, 1e-4) << c.what;
        // Slowing works through the time scale and leaves the velocity alone. The length of the
        // velocity therefore stays 2 even in the case that moves only 0.5.
        EXPECT_NEAR(std::hypot(bullet->vx, bullet->vy), 2.0, 1e-5) << c.what << ": the speed is kept";
        EXPECT_EQ(bullet->timeScale, 1.0f) << c.what << ": the move spends the scale";
        EXPECT_EQ(CountOf<BulletEraseParticle>(TaskLayer::Effect), c.turned && c.deflectedBefore == 0 ? 1 : 0)
            << c.what << ": sparks at the first turn only";
    }
}

TEST_F(CircleShip, AHitBreaksTheRingWithoutTheCost) {
    for (std::uint8_t invincible : {0, 1}) {
        ResetScene();
        play().current.energy = 100;
        Player3* ship = AddPlayer<Player3>(100, 100);
        ship->invincible = invincible;
        ship->ringRadius = 30;
        // The radius must be set before this call, because an attach to a closed ring is ignored
        // and the list would be empty from the start.
        ship->AttachAnchor(AddHarmlessEnemy(110, 100, 4));
        AddBullet(100, 100);
        Step();
        EXPECT_FALSE(ship->RingOpen()) << int(invincible);
        EXPECT_TRUE(ship->anchors.Empty()) << int(invincible);
        EXPECT_EQ(CountOf<AnchorEraseEffect>(TaskLayer::Effect), 16) << int(invincible);
        EXPECT_EQ(play().current.energy, 100) << int(invincible) << ": no close cost, no drain";
        // Invincibility saves the ship but not the ring: both runs lose the ring and the held
        // enemy, and only the vulnerable ship dies.
        EXPECT_EQ(ship->state, invincible != 0 ? PlayerState::Normal : PlayerState::Dead);
    }
}

TEST_F(CircleShip, TheRingBreaksIntoSixteenPiecesOfTheEraseFlash) {
    UsePatternSheets();
    play().scroll = 0;
    Player3* ship = AddPlayer<Player3>(80, 70);
    ship->ringRadius = 28;
    ship->BreakRing();
    std::vector<AnchorEraseEffect*> pieces;
    for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect; t = t->next) {
        if (auto* piece = dynamic_cast<AnchorEraseEffect*>(t)) pieces.push_back(piece);
    }
    ASSERT_EQ(pieces.size(), 16u);
    // The last made is first in the layer: 337.5 degrees, 20 from the ship.
    EXPECT_NEAR(pieces[0]->x, 80 + 20 * std::cos(337.5 * 3.14159265 / 180), 1e-4);
    // The first piece made sits at 0 degrees, 80 + 20 = 100. The others follow in steps of 22.5
    // degrees, and 15 * 22.5 gives the 337.5 of the last.
    EXPECT_NEAR(pieces[15]->x, 100, 1e-5);
    EXPECT_EQ(pieces[15]->y, 70.0f);
    AnchorEraseEffect* piece = pieces[15];
    for (int frame = 0; frame < 8; ++frame) {
        ClearScreen();
        piece->Draw();
        // The 16 by 16 cell is drawn centred on the piece, so its corner is at (100 - 8, 70 - 8) =
        // (92, 62). Drawing before updating shows frame 0 first, and the eighth update ends the
        // piece.
        EXPECT_TRUE(ScreenShowsSilhouette(gs.commonSheet, 256 + 16 * frame, 0, 16, 16, 92, 62, 10)) << frame;
        piece->Update();
    }
    EXPECT_EQ(piece->state, TaskState::Dead);
}

TEST_F(CircleShip, TheRingIsDrawnInBrightLinksWithTheEnergyArcAndDullOnceSpent) {
    struct Case {
        const char* what;
        std::uint16_t energy;
        std::uint32_t playTime;
        int links8, links5;  // of the 16 one-pixel links, in colours 8 and 5
        bool arc;
    };
    const Case cases[] = {
        {"energy left, odd frame: links and arc", 256, 1, 16, 0, true},
        {"energy left, even frame: no arc", 256, 2, 16, 0, false},
        {"spent: dull links, no arc", 0, 1, 0, 16, false},
    };
    for (const Case& c : cases) {
        ResetScene();
        gs.commonSheet.Create(1024, 784);
        // Only the link cells are inked, one pixel each; the ship draws nothing.
        for (int n = 0; n < 16; ++n) DIB4::SetPixel(&gs.commonSheet, 128 + 8 * n + 3, 43, 1);
        play().shakeX = play().shakeY = 0;
        play().scroll = 0;
        play().current.energy = c.energy;
        // The parity of the play time decides whether the arc shows, so it is set directly and no
        // frame is run.
        gs.config.battleReport[BattleReportCounters::PlayTime] = c.playTime;
        Player3* ship = AddPlayer<Player3>(80, 70);
        ship->ringRadius = 40;
        DrawLayers(TaskLayer::Player, TaskLayer::Player);
        const std::vector<int> counts = ColourCounts();
        EXPECT_EQ(counts[8], c.links8) << c.what;
        EXPECT_EQ(counts[5], c.links5) << c.what;
        // Half the energy: from straight below, clockwise, round the left.
        EXPECT_EQ(counts[13] > 0, c.arc) << c.what;
        if (c.arc) {
            EXPECT_EQ(PixelAt(gs.screen, 79, 89), 13) << c.what << ": below at 20";
            EXPECT_EQ(PixelAt(gs.screen, 59, 69), 13) << c.what << ": left at 20";
            for (int y = 0; y < 144; ++y) {
                // The arc covers the left half only, so nothing right of the ship's column may
                // have its colour. The assertion ends the test at the first wrong pixel, which
                // avoids thousands of messages.
                for (int x = 81; x < 160; ++x) ASSERT_NE(PixelAt(gs.screen, x, y), 13) << c.what << " " << x << "," << y;
            }
        }
    }
}

}  // namespace
