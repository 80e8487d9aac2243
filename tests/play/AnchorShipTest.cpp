// The Anchor ship through GameState::UpdateFrame: the throw on a press,
// the flying anchor and its bounds, the attach, the drain, the cancel, and
// hostile stage records.
#include <gtest/gtest.h>

#include <vector>

#include "PlaySceneFixture.h"
#include "frontend/GameOver.h"
#include "play/AnchorMarker.h"
#include "play/AnchorShot.h"
#include "play/BulletEraseEffect.h"
#include "play/LineEffects.h"

namespace {

// LastSounds packs the sounds of a frame into one word with a bit for each sound id, so these
// masks are tested with &.
constexpr std::uint32_t kThrowSound = 1u << SoundEffectId::Anchor;
constexpr std::uint32_t kAttachSound = 1u << SoundEffectId::AnchorHit;
constexpr std::uint32_t kCancelSound = 1u << SoundEffectId::AnchorCancel;
constexpr std::uint8_t B2 = InputBits::Button2;

class AnchorShip : public PlaySceneFixture {
public:
    // The anchors that are still flying.
    int LiveAnchors() const {
        int n = 0;
        // The task list runs on into the later layers, so the walk has to stop at the first task
        // of another layer. Dead tasks can still be linked, hence the state check.
        for (Task* t = gs.tasks.FirstInLayer(AnchorShot::kLayer); t != nullptr && t->layer == AnchorShot::kLayer;
             t = t->next) {
            n += dynamic_cast<AnchorShot*>(t) != nullptr && t->state != TaskState::Dead ? 1 : 0;
        }
        return n;
    }
    // The ship anchored to a still enemy at (100, 40) that names the weapon.
    SceneEnemy<1>* Anchored(Player1* ship, std::int32_t weapon) {
        SceneEnemy<1>* enemy = AddEnemy(100, 40, 100000);
        enemy->weaponId = weapon;
        enemy->hurtsPlayer = 0;
        // Attaches directly, without a throw or a flight. The weapon id must be set before this,
        // since the attach is what takes it over.
        ship->AttachAnchor(enemy);
        return enemy;
    }
};

TEST_F(AnchorShip, AThrowComesOnTheSecondFrameOfAPressAndReplacesTheFlyingAnchor) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<int> throws;  // frames on which a new anchor flies
    };
    // In the two-press row the button is down on frames 0 and 1, up on 2 and down again from 3, so
    // the throws fall on frames 1 and 4, and holding on through 5 adds none.
    const Case cases[] = {
        {"a one-frame press never counts", {B2, 0, B2, 0}, {}},
        {"a press", {B2, B2}, {1}},
        {"held: one throw", {B2, B2, B2, B2, B2}, {1}},
        {"two presses", {B2, B2, 0, B2, B2, B2}, {1, 4}},
        {"with the other buttons", {B2 | InputBits::Button1, B2 | InputBits::Up}, {1}},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddPlayer1(100, 120);
        Input(c.bytes);
        std::vector<int> throws;
        for (std::size_t f = 0; f < c.bytes.size(); ++f) {
            Step();
            const AnchorShot* newest = FirstOf<AnchorShot>(AnchorShot::kLayer);
            // An anchor is not updated in the frame that makes it, so frame 0 after a Step marks a
            // throw of that very frame.
            if (newest != nullptr && newest->frame == 0) {
                throws.push_back(static_cast<int>(f));
                EXPECT_EQ(newest->x, ship->x) << c.what;
                EXPECT_EQ(newest->y, ship->y) << c.what;
                EXPECT_NE(LastSounds() & kThrowSound, 0u) << c.what;
                EXPECT_EQ(LiveAnchors(), 1) << c.what << ": an earlier anchor is replaced";
            } else {
                EXPECT_EQ(LastSounds() & kThrowSound, 0u) << c.what << ", frame " << f;
            }
        }
        EXPECT_EQ(throws, c.throws) << c.what;
        EXPECT_EQ(play().current.anchorUsed, c.throws.empty() ? 0 : 1) << c.what;
    }
}

TEST_F(AnchorShip, NoThrowWhileTheShipCannotAct) {
    for (PlayerState state : {PlayerState::Dead, PlayerState::Respawn, PlayerState::StageOver}) {
        ResetScene();
        AddPlayer1(100, 120, state, 10);
        Input({B2, B2});
        Step(2);
        EXPECT_EQ(CountOf<AnchorShot>(AnchorShot::kLayer), 0) << int(state);
        EXPECT_EQ(play().current.anchorUsed, 0) << int(state);
    }
}

TEST_F(AnchorShip, TheAnchorFliesUpWithItsSparksAndLeavesTheTopSilently) {
    AddPlayer1(100, 100);
    Input({B2, B2});
    Step(2);
    AnchorShot* anchor = FirstOf<AnchorShot>(AnchorShot::kLayer);
    ASSERT_NE(anchor, nullptr);
    std::vector<float> ys;
    int updates = 0;
    // Thrown from y 100 and moving 8 an update, the anchor is at 100 - 8n: 4 after the twelfth and
    // -4 after the thirteenth, where it ends. The limit of 20 keeps a stuck anchor from looping
    // forever.
    while (anchor->state != TaskState::Dead && updates < 20) {
        const int sparksBefore = CountOf<AnchorEffect>(TaskLayer::Effect);
        Step();
        ++updates;
        ys.push_back(anchor->y);
        EXPECT_EQ(CountOf<AnchorEffect>(TaskLayer::Effect), sparksBefore + 4) << "update " << updates << ", dead or not";
    }
    EXPECT_EQ(ys.front(), 92.0f);
    EXPECT_EQ(updates, 13) << "y 4 lives, y -4 does not";
    EXPECT_EQ(ys.back(), -4.0f);
    EXPECT_EQ(CountOf<AnchorHitParticle>(TaskLayer::Effect), 0);
    EXPECT_EQ(CountOf<RingEffect>(TaskLayer::Effect), 0);

    struct Case {
        float x, y;
        bool lives;
    };
    // After one move of 8 up.
    const Case bounds[] = {{0, 8, true}, {-0.1f, 50, false}, {192, 50, true}, {192.1f, 50, false},
                           {50, 7.9f, false}, {50, 168, true}, {50, 168.1f, false}};
    // Both edges of the field count as inside: x may be 0 to 192, and y 0 to 160 after the move,
    // so a start at 8 ends at 0 and lives while 7.9 ends at -0.1 and dies.
    for (const Case& c : bounds) {
        AnchorShot* shot = tasks().CreateBack<AnchorShot>(AnchorShot::kLayer, c.x, c.y);
        shot->Update();
        EXPECT_EQ(shot->state != TaskState::Dead, c.lives) << c.x << ", " << c.y;
        shot->state = TaskState::Dead;
    }
}

TEST_F(AnchorShip, AnAnchorAttachesTheFirstEnemyItTouchesAndTheShipTakesItsWeapon) {
    Player1* ship = AddPlayer1(100, 120);
    SceneEnemy<1>* enemy = AddEnemy(100, 40, 100000);
    enemy->weaponId = 9;
    enemy->hurtsPlayer = 0;
    SceneEnemy<1>* behind = AddEnemy(100, 36, 100000);
    behind->weaponId = 3;
    behind->hurtsPlayer = 0;
    play().current.energy = 200;
    Input({B2, B2});
    std::uint32_t attachedOn = 0;
    int frame = 0;
    while (ship->anchors.Empty() && frame < 20) {
        Step();
        ++frame;
        // Remembers the last frame with the attach sound; it must equal the frame that ended the
        // loop, so sound and attach come together.
        if ((LastSounds() & kAttachSound) != 0) attachedOn = static_cast<std::uint32_t>(frame);
    }
    ASSERT_FALSE(ship->anchors.Empty());
    EXPECT_EQ(attachedOn, static_cast<std::uint32_t>(frame));
    EXPECT_EQ(ship->anchors.LastIndex(), 0) << "one enemy only";
    EXPECT_EQ(ship->anchors.entries[0].serialId, enemy->serialId) << "the first in layer 2";
    EXPECT_EQ(ship->anchors.entries[0].weapon, 9);
    EXPECT_EQ(ship->holder.weaponIndex, 9);
    EXPECT_EQ(CountOf<AnchorShot>(AnchorShot::kLayer), 0) << "ended on the hit, before its own update";
    EXPECT_EQ(CountOf<AnchorHitParticle>(TaskLayer::Effect), 1);
    EXPECT_EQ(CountOf<RingEffect>(TaskLayer::Effect), 1);
    // The rope starts straight from the ship to the enemy, then relaxes.
    EXPECT_EQ(ship->rope.x[0], ship->x);
    EXPECT_EQ(ship->rope.y[47], enemy->y);
    // Anchored: 1 energy for 10 points a frame.
    const std::uint32_t score = play().current.score;
    // The score was read after the attach frame, whose 10 points are already in it, so ten more
    // frames add 100. The energy was set before the attach, so it pays for eleven frames: 200 - 11
    // = 189.
    Step(10);
    EXPECT_EQ(play().current.energy, 200 - 1 - 10) << "the attach frame drains too";
    EXPECT_EQ(play().current.score, score + 100);
    EXPECT_EQ(play().stageScore, play().current.score);
}

TEST_F(AnchorShip, ANewAttachReplacesTheListAndStartsTheRopeAnew) {
    Player1* ship = AddPlayer1(100, 120);
    SceneEnemy<1>* first = Anchored(ship, 4);
    // Disturbs the straight rope first, so that the points checked below can be right only if the
    // second attach lays it out again.
    ship->rope.Relax(0, 0, 0, 0);
    SceneEnemy<1>* second = AddEnemy(30, 60, 1000);
    second->weaponId = 7;
    ship->AttachAnchor(second);
    EXPECT_EQ(ship->anchors.LastIndex(), 0);
    EXPECT_EQ(ship->anchors.entries[0].serialId, second->serialId);
    EXPECT_NE(ship->anchors.entries[0].serialId, first->serialId);
    EXPECT_EQ(ship->holder.weaponIndex, 7);
    EXPECT_EQ(ship->rope.x[0], 100.0f);
    // Points lie a forty-eighth of the span apart: from x 100 to 30 is -70, so point 24 is at 100
    // - 35 = 65.
    EXPECT_EQ(ship->rope.x[24], 100.0f + 24.0f * -70.0f / 48.0f);
}

TEST_F(AnchorShip, DrainedDryTheAnchorRaisesTheRankGaugeInstead) {
    Player1* ship = AddPlayer1(100, 120);
    SceneEnemy<1>* enemy = Anchored(ship, 2);
    play().current.energy = 2;
    play().rankGauge = 0;
    play().current.score = 0;
    // Frames 1 and 2 pay 1 energy each for 10 points; frames 3 to 5 find none left and raise the
    // gauge by 1 each.
    Step(5);
    EXPECT_EQ(play().current.energy, 0);
    EXPECT_EQ(play().current.score, 20u);
    EXPECT_EQ(play().rankGauge, 3);
    EXPECT_TRUE(enemy->AnchoredAndDrained());
}

TEST_F(AnchorShip, APressWhileAnchoredLetsGoForEnergyAndErasesEveryBullet) {
    struct Case {
        const char* what;
        std::uint16_t energy;
        std::uint16_t after;
    };
    // The price comes off before the cap: 600 - 48 = 552 is cut to 512. The energy is read as a
    // signed 16-bit number, so 60000 becomes 60000 - 65536 = -5536 and ends at 0, as 30 - 48 does.
    const Case cases[] = {
        {"48 paid", 100, 52},
        {"at 30 the energy stops at 0", 30, 0},
        {"exactly 48", 48, 0},
        {"above 512 it is held at 512", 600, 512},
        {"60000 reads -5536", 60000, 0},
    };
    for (const Case& c : cases) {
        ResetScene();
        Player1* ship = AddPlayer1(100, 120);
        Anchored(ship, 11);
        for (int i = 0; i < 3; ++i) AddBullet(20.0f + 40 * i, 20);
        Input({B2, B2});
        Step();
        ASSERT_FALSE(ship->anchors.Empty()) << c.what;
        // Set between the two frames of the press: the first still drains the anchor and the
        // second lets go, so the cancel starts from exactly this energy.
        play().current.energy = c.energy;
        Step();
        EXPECT_TRUE(ship->anchors.Empty()) << c.what;
        EXPECT_EQ(ship->holder.weaponIndex, -1) << c.what;
        EXPECT_EQ(ship->holder.current, ship->holder.defaultWeapon) << c.what;
        EXPECT_EQ(CountOf<Bullet>(TaskLayer::EnemyBullet), 0) << c.what;
        EXPECT_EQ(CountOf<BulletEraseEffect>(TaskLayer::Effect), 3) << c.what;
        EXPECT_NE(LastSounds() & kCancelSound, 0u) << c.what;
        EXPECT_EQ(LastSounds() & kThrowSound, 0u) << c.what << ": no throw in the same press";
        EXPECT_EQ(CountOf<AnchorShot>(AnchorShot::kLayer), 0) << c.what;
        EXPECT_EQ(play().current.energy, c.after) << c.what << ": the cancel frame drains nothing";
        EXPECT_EQ(play().multiplier, 0) << c.what;
    }
}

TEST_F(AnchorShip, TheAnchorIsDrawnWithTwoFadingCopiesBehindIt) {
    UsePatternSheets();
    play().scroll = 0;
    AnchorShot* anchor = tasks().CreateBack<AnchorShot>(AnchorShot::kLayer, 80.0f, 70.0f);
    anchor->frame = 1;
    DrawLayers(TaskLayer::Anchor, TaskLayer::Anchor);
    // The 16 x 16 sprite is centred on (80, 70), so it starts at (72, 62). The copies lie 8 and 16
    // lower and are covered in part, leaving 8 fresh rows each: 62 to 77, 78 to 85, 86 to 93, 32
    // rows in all.
    EXPECT_TRUE(ScreenShows(gs.commonSheet, 224, 176, 16, 16, 72, 62));
    EXPECT_EQ(PixelAt(gs.screen, 72, 80), 10) << "one step behind";
    EXPECT_EQ(PixelAt(gs.screen, 72, 90), 9) << "two steps behind";
    EXPECT_EQ(LitPixels(), 16 * 32);
}

TEST_F(AnchorShip, HostileStageRecordsPlayOn) {
    StageStartRecord& r = play().current;
    r.extendsGiven = 200;
    r.rest = 255;
    r.energy = 60000;
    r.score = 400000000;
    Player1* ship = AddPlayer1(100, 120);
    Anchored(ship, 5);
    // Until the game over hands back to the title, which resets the game.
    constexpr int kFrames = 250;
    std::vector<std::uint8_t> bytes;
    // Button 2 is down for the first two frames of every 50, just long enough to count as a press;
    // button 1 is held for the rest.
    for (int f = 0; f < kFrames; ++f) bytes.push_back(f % 50 < 2 ? B2 : InputBits::Button1);
    Input(bytes);
    for (int f = 0; f < kFrames; ++f) {
        if (f == 30) AddBullet(ship->x, ship->y);
        Step();
        EXPECT_EQ(r.extendsGiven, 200) << "frame " << f;
    }
    EXPECT_LE(r.energy, 512);
    // Read as signed, 255 is -1 and 254 is -2, so exactly one life was taken.
    EXPECT_EQ(r.rest, 254) << "died once at -1, offered the continue";
    EXPECT_GE(play().rankGauge, 0);
    EXPECT_EQ(CountOf<GameOver>(GameOver::kLayer), 1);
}

}  // namespace
