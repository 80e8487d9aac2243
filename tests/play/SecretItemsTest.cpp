// The secret ring and the secret box through GameState::UpdateFrame: the
// ring filling while ships in play stay in it (the decoy too), paying and
// completing once, then splitting the enemy bullets that cross it, its dots;
// the box that only anchored shots break, that normal shots only make blink,
// its bonus, multiplier and achievements, and its quiet end past its
// lifetime or the field.
#include <gtest/gtest.h>

#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/GameIds.h"
#include "engine/core/Maths.h"
#include "play/ItemEffects.h"
#include "play/LineEffects.h"
#include "play/ScoreItem.h"
#include "play/SecretBox.h"
#include "play/SecretEffects.h"
#include "play/SecretRing.h"

namespace {

// Drives secret rings and boxes through small hand-built scenes and checks what each frame leaves
// behind. A test places objects with the Add helpers, advances whole frames with Step, and then
// reads object fields, play counters, the last frame's sounds and the number of tasks in a layer.
// Drawing happens only when DrawLayers is called, so fields can be set by hand and drawn without
// an update in between. Loops over stepped cases begin with ResetScene, because score, secrets and
// tasks would otherwise carry over. An object that dies is read straight after the Step that ended
// it.
constexpr std::uint32_t kRingSound = 1u << SoundEffectId::SecretRing;
constexpr std::uint32_t kBoxSound = 1u << SoundEffectId::SecretBox;

class SecretItems : public PlaySceneFixture {
public:
    // Returns a reference into the configuration's counters, so a test can read or set one; tests
    // of a count compare it with a value taken beforehand instead of assuming it starts at zero.
    std::uint32_t& Report(int counter) { return gs.config.battleReport[counter]; }
    // The total comes before angle and speed here, but after them in the constructor. With the
    // defaults the ring stands still, so distances stay as placed.
    SecretRing* AddRing(float x, float y, std::int32_t total, float angle = 0.0f, float speed = 0.0f) {
        return tasks().CreateFront<SecretRing>(SecretRing::kLayer, x, y, angle, speed, total);
    }
    // As with the ring, lifetime is moved ahead of angle and speed. The default of 10000 frames
    // outlasts every test here, so a box ends early only when a test asks for it.
    SecretBox* AddBox(float x, float y, std::int32_t lifetime = 10000, float angle = 0.0f, float speed = 0.0f) {
        return tasks().CreateFront<SecretBox>(SecretBox::kLayer, x, y, angle, speed, lifetime, std::uint8_t{0});
    }
    // The fanfare of a completed ring, counted.
    struct Fanfare {
        // CountFanfare fills these by position, so the order here must match its initialiser. The
        // defaulted comparison lets one check cover all four counts.
        int words, rings, lightning, streaks;
        bool operator==(const Fanfare&) const = default;
    };
    // The lightning is counted in the Marker layer and the other three in Effect; looking in the
    // wrong layer would give zero and hide a missing or extra effect.
    Fanfare CountFanfare() const {
        return {CountOf<SecretFontEffect>(TaskLayer::Effect), CountOf<RingEffect>(TaskLayer::Effect),
                CountOf<SecretRingLightningLineEffect>(TaskLayer::Marker), CountOf<LineEffect>(TaskLayer::Effect)};
    }
};

// ---- the ring ---------------------------------------------------------------

TEST_F(SecretItems, ARingOfSixtyShowsFourDotsAfterFifteenFramesPaysSixThousandAndCompletesOnTheSixtieth) {
    // The ship is 5 pixels from the ring's centre, inside its reach of 16, so it touches the ring
    // once in every frame.
    AddShip(60.0f, 70.0f);
    SecretRing* ring = AddRing(60.0f, 75.0f, 60);
    const std::uint32_t rings = play().current.secretRings;
    Step(15);
    EXPECT_EQ(ring->progress, 15);
    // Sixteen dots make a full ring: 15 of 60 is a quarter, which gives 4.
    EXPECT_EQ(ring->DotCount(), 4);
    // Each touch pays 100, so fifteen frames make 1500.
    EXPECT_EQ(play().current.score, 1500u);
    // One particle per touch, and the oldest is still alive after fifteen frames.
    EXPECT_EQ(CountOf<SecretRingParticle>(TaskLayer::Effect), 15);
    // This brings the ring to 59 touches, one short, to show that nothing is counted or celebrated
    // early.
    Step(44);
    EXPECT_EQ(play().current.secretRings, rings);
    EXPECT_EQ(CountFanfare(), (Fanfare{0, 0, 0, 0}));
    Step();
    EXPECT_EQ(ring->progress, 60);
    EXPECT_EQ(ring->DotCount(), 16);
    EXPECT_EQ(play().current.secretRings, rings + 1);
    EXPECT_EQ(play().current.score, 6000u);
    EXPECT_EQ(play().stageScore, 6000u);
    EXPECT_EQ(CountFanfare(), (Fanfare{1, 1, 2, 16}));
    // LastSounds covers only the latest frame, so this must be read before the next Step.
    EXPECT_EQ(LastSounds() & kRingSound, kRingSound);
    // Full, it pays the ship no more.
    Step(5);
    EXPECT_EQ(play().current.score, 6000u);
    EXPECT_EQ(play().current.secretRings, rings + 1);
    EXPECT_EQ(CountOf<SecretFontEffect>(TaskLayer::Effect), 1);
}

// Each case is checked twice: after one frame for who counts as touching, and after six for
// completion. Six frames are enough for a single ship to make the five touches and then try one
// more.
TEST_F(SecretItems, ShipsInPlayWithinSixteenPixelsFillTheRingEachPayingAndItCompletesOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<PlayerState, std::uint8_t>> ships;  // state, decoy
        float dy;                                                 // ship's offset from the centre
        std::int32_t total;
        std::int32_t progressAfterOne;
        std::uint32_t paidAfterOne;
    };
    // The reach is strict: a distance of exactly 16 is outside. In the last case the first ship
    // fills the ring within the frame, so the second adds and earns nothing.
    const Case cases[] = {
        {"ship and decoy add 2", {{PlayerState::Normal, 0}, {PlayerState::Normal, 1}}, 0, 5, 2, 200},
        {"a shielded ship counts", {{PlayerState::Shielded, 0}}, 0, 5, 1, 100},
        {"a respawning ship does not", {{PlayerState::Respawn, 0}}, 0, 5, 0, 0},
        {"a dead ship does not", {{PlayerState::Dead, 0}}, 0, 5, 0, 0},
        {"16 pixels away is outside", {{PlayerState::Normal, 0}}, 16.0f, 5, 0, 0},
        {"15.9 pixels away is inside", {{PlayerState::Normal, 0}}, 15.9f, 5, 1, 100},
        {"the second ship finds the ring full", {{PlayerState::Normal, 0}, {PlayerState::Normal, 1}}, 0, 1, 1, 100},
    };
    for (const Case& c : cases) {
        ResetScene();
        // The state is set before the first Step, so the ring never sees the ship in its starting
        // state.
        for (const auto& [state, decoy] : c.ships) AddShip(100.0f, 60.0f + c.dy, decoy)->state = state;
        SecretRing* ring = AddRing(100.0f, 60.0f, c.total);
        Step();
        EXPECT_EQ(ring->progress, c.progressAfterOne) << c.what;
        EXPECT_EQ(play().current.score, c.paidAfterOne) << c.what;
        // A flag, not a count: two ships touching in the same frame still leave it at 1.
        EXPECT_EQ(ring->touched, c.progressAfterOne != 0 ? 1 : 0) << c.what;
        Step(5);
        const bool complete = c.progressAfterOne != 0;
        EXPECT_EQ(play().current.secretRings, complete ? 1 : 0) << c.what;
        EXPECT_EQ(CountOf<SecretFontEffect>(TaskLayer::Effect), complete ? 1 : 0) << c.what << ": completes once";
        // The pay is bounded by the total, not by ships times frames. Ship and decoy make 2, 4 and
        // then 5 touches, so in the third frame only one of them is paid and the sum is 500.
        EXPECT_EQ(play().current.score, complete ? static_cast<std::uint32_t>(c.total) * 100u : 0u) << c.what;
    }
}

// Both passes expect the same items; only the report counter differs, staying put during replay
// playback.
TEST_F(SecretItems, AFullRingLeavesAScoreItemForEveryBulletInItEveryFrameAndCountsThemOutsideReplays) {
    for (std::uint8_t playback : {0, 1}) {
        ResetScene();
        play().replayPlayback = playback;
        SecretRing* ring = AddRing(100.0f, 60.0f, 1);
        // Setting progress equal to the total makes the ring full without a ship, so no touch is
        // paid and the score can be expected to stay at zero.
        ring->progress = 1;
        // Two bullets across the ring at 2 a frame, one far from it; they
        // go on unchanged.
        Bullet* a = AddBullet(70.0f, 60.0f, 0.0f, 2.0f);
        // This one passes 6 pixels off the centre, so its distance is not just the horizontal gap.
        AddBullet(70.0f, 66.0f, 0.0f, 2.0f);
        AddBullet(20.0f, 20.0f);
        const std::uint32_t split = Report(BattleReportCounters::SplitSecretRingItems);
        std::vector<int> perFrame;
        int before = 0;
        for (int f = 0; f < 30; ++f) {
            Step();
            const int now = CountOf<ScoreItem>(TaskLayer::Item);
            // The difference equals the new items only while none disappear. No ship is in the
            // scene to collect them.
            perFrame.push_back(now - before);
            before = now;
        }
        // The ring reads the bullets where they stood before their move.
        std::vector<int> expected(30, 0);
        // At frame 7 the first bullet is at 84, exactly 16 away and still outside. Both are inside
        // from frame 8 (x 86) to frame 22 (x 114), so two items appear in each of 15 frames, 30 in
        // all.
        for (int f = 0; f < 30; ++f) {
            const float x = 70.0f + 2.0f * static_cast<float>(f);
            for (float dy : {0.0f, 6.0f}) {
                expected[f] += SqrtF((x - 100.0f) * (x - 100.0f) + dy * dy) < 16.0f ? 1 : 0;
            }
        }
        EXPECT_EQ(perFrame, expected) << +playback;
        // Thirty moves of 2 from 70: crossing a full ring neither stops nor slows the bullet.
        EXPECT_EQ(a->x, 130.0f) << "the bullet flew on";
        // After the loop, before holds the final item count, so the counter must have risen by one
        // for each item.
        EXPECT_EQ(Report(BattleReportCounters::SplitSecretRingItems),
                  split + (playback != 0 ? 0u : static_cast<std::uint32_t>(before)))
            << +playback;
        EXPECT_EQ(play().current.score, 0u) << "splitting pays nothing by itself";
    }
}

TEST_F(SecretItems, ARingWithATotalOfZeroOrLessNeedsOneTouch) {
    for (std::int32_t total : {0, -5}) {
        ResetScene();
        SecretRing* ring = AddRing(100.0f, 60.0f, total);
        // The total is raised to 1, which keeps the dot count from dividing by zero or going
        // negative.
        EXPECT_EQ(ring->total, 1) << total;
        EXPECT_EQ(ring->DotCount(), 0) << total;
        // Drawn before the ship is added, so any lit pixel could only come from the ring.
        DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
        EXPECT_EQ(LitPixels(), 0) << total;
        AddShip(100.0f, 60.0f);
        Step();
        EXPECT_EQ(play().current.secretRings, 1) << total;
        EXPECT_EQ(ring->DotCount(), 16) << total;
    }
}

// The first move reaches 223 and the second 226. The limit lies between them, so the ring survives
// one update and dies in the next.
TEST_F(SecretItems, TheRingFliesOnItsVelocityAndLeavesPastThirtyTwoOutsideTheField) {
    SecretRing* ring = AddRing(220.0f, 60.0f, 10, 0.0f, 3.0f);
    Step();
    EXPECT_EQ(ring->x, 223.0f);
    EXPECT_NE(ring->state, TaskState::Dead);
    Step();
    EXPECT_EQ(ring->state, TaskState::Dead);
    // The update in which the ring dies is counted too.
    EXPECT_EQ(ring->frame, 2);
}

TEST_F(SecretItems, TheRingsDotsTurnTwoDegreesAFrameEachShowingTheCellOfItsHeading) {
    PaintCellIdSheet(gs.commonSheet, 1024, 784);
    // The expected pixel positions below have no room for screen shake, so it is switched off.
    gs.play.shakeX = 0.0f;
    gs.play.shakeY = 0.0f;
    SecretRing* ring = AddRing(100.0f, 60.0f, 16);
    // One touch of 16 gives exactly one dot, so nothing else can be mistaken for it.
    ring->progress = 1;
    // At frame 200 the heading has wrapped past 360.
    for (std::int32_t frame : {10, 200}) {
        ring->frame = frame;
        DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
        const float t = 2.0f * static_cast<float>(frame);
        // Adding half of 22.5 picks the nearest of 16 headings. Frame 10 gives 20 degrees, 31.25 /
        // 22.5, cell 1; frame 200 gives 400, wrapped to 51.25 / 22.5, cell 2.
        const int c = static_cast<int>(NormalizeDegrees(t + 11.25f) / 22.5f);
        // The field is drawn 16 pixels further left on the screen than its own coordinates, and
        // the 4 centres an 8-pixel cell. At frame 10 the dot lies at 115.03 in the field, so left
        // is 99 - 4 = 95.
        const int left = static_cast<int>(100.0f + CosDeg(t) * 16.0f - 16.0f) - 4;
        const int top = static_cast<int>(60.0f + SinDeg(t) * 16.0f) - 4;
        EXPECT_TRUE(ScreenShowsSilhouette(gs.commonSheet, 128 + 8 * c, 40, 8, 8, left, top, 12)) << frame;
        EXPECT_EQ(c, frame == 10 ? 1 : 2);
    }
    // Touched on an odd play-time frame, in colour 7.
    ring->touched = 1;
    gs.config.battleReport[BattleReportCounters::PlayTime] = 3;
    DrawLayers(TaskLayer::Effect, TaskLayer::Effect);
    // With a single dot on screen, no pixel left in colour 12 means the whole dot changed colour.
    EXPECT_EQ(ColourCounts()[12], 0);
    EXPECT_GT(ColourCounts()[7], 0);
}

// ---- the box ----------------------------------------------------------------

TEST_F(SecretItems, TheBoxIsAnInvisibleEnemyThatOnlyAnchoredShotsCanHurt) {
    SecretBox* box = AddBox(80.0f, 50.0f);
    EXPECT_EQ(box->hp, 2000);
    EXPECT_EQ(box->hurtsPlayer, 0);
    EXPECT_EQ(box->hitByNormal, 0);
    EXPECT_EQ(box->anchorable, 0);
    EXPECT_EQ(box->hitByAnchored, 1);
    EXPECT_EQ(box->GetWeaponId(), 0);
    // The rectangle is relative to the box's centre, so these edges reach 4 pixels from it.
    const Rect r = box->shape.rects[0];
    EXPECT_EQ(r.left, -4.0f);
    EXPECT_EQ(r.bottom, 4.0f);
    // The sheets need visible patterns here; with blank ones an unlit screen would not prove that
    // the box stays hidden.
    UsePatternSheets();
    DrawLayers(TaskLayer::Enemy, TaskLayer::Enemy);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(SecretItems, NormalShotsNeverBreakTheBoxTheyOnlyMakeItBlinkForSixteenFrames) {
    UsePatternSheets();
    // The blink shows on odd play-time frames, so the count of shown frames at the end depends on
    // starting from a known parity.
    gs.config.battleReport[BattleReportCounters::PlayTime] = 0;
    SecretBox* box = AddBox(80.0f, 50.0f);
    // A damage of 5000 against 2000 hit points would break the box at once if a normal shot
    // counted.
    SceneShot* shot = AddShot(TaskLayer::Shot, 80.0f, 50.0f, 5000);
    std::vector<int> shownOnOdd;
    for (int f = 0; f < 30; ++f) {
        if (f == 3) {
            EXPECT_EQ(shot->hits, 0) << "the box never calls a normal shot's hit";
            // Marked dead before this frame's Step, the shot is still met by the box once more,
            // which makes frame 3 the last touch.
            shot->state = TaskState::Dead;
        }
        Step();
        EXPECT_EQ(box->hp, 2000) << f;
        const bool odd = (gs.config.battleReport[BattleReportCounters::PlayTime] & 1) != 0;
        DrawLayers(TaskLayer::Enemy, TaskLayer::Enemy);
        const bool shown = ScreenShowsSilhouette(gs.enemySheet, 528, 0, 16, 16, 80 - 16 - 8, 50 - 8, 15);
        // Either the whole box is in its place or nothing is lit; a partial or misplaced picture
        // fails.
        EXPECT_EQ(LitPixels() != 0, shown) << f;
        if (odd) shownOnOdd.push_back(shown);
        if (!odd) {
            EXPECT_FALSE(shown) << f;
        }
    }
    // The shot touched it on frames 0 to 3; the blink lasts 16 frames from
    // the last touch (its move lowers the count before the walk renews it).
    EXPECT_EQ(box->reveal, 0);
    int shownFrames = 0;
    for (bool s : shownOnOdd) shownFrames += s;
    // The count is renewed to 16 on frame 3 and reaches 0 on frame 19, so the box can show on
    // frames 0 to 18. Play time is odd on the even ones of these: 0, 2 and so on to 18, ten
    // frames.
    EXPECT_EQ(shownFrames, 10);
}

// The walk starts from the first task of layer 7 and does not stop where that layer ends. A
// far-off shot there is enough to let a later layer's task reveal the box; with layer 7 empty the
// walk has no start and the same anchor goes unnoticed.
TEST_F(SecretItems, TheRevealWalkGoesOnPastLayerSevenThroughEveryShotAndAnchor) {
    struct Case {
        const char* what;
        bool shotOnSeven;  // a layer-7 shot far from the box
        int touchingLayer;
        std::int32_t reveal;
    };
    const Case cases[] = {
        {"an anchor touches, behind a layer-7 shot", true, TaskLayer::Anchor, 16},
        {"an anchor touches, layer 7 empty", false, TaskLayer::Anchor, 0},
        {"a layer-8 shot touches, behind a layer-7 shot", true, TaskLayer::SubShot, 16},
    };
    for (const Case& c : cases) {
        ResetScene();
        SecretBox* box = AddBox(80.0f, 50.0f);
        if (c.shotOnSeven) AddShot(TaskLayer::Shot, 10.0f, 130.0f, 90);
        if (c.touchingLayer == TaskLayer::Anchor) {
            AddAnchor(80.0f, 50.0f, false);
        } else {
            AddShot(c.touchingLayer, 80.0f, 50.0f, 90);
        }
        Step();
        // Exactly 16 after one frame, because the countdown runs before the walk that sets it.
        EXPECT_EQ(box->reveal, c.reveal) << c.what;
        EXPECT_EQ(box->hp, 2000) << c.what;
    }
}

TEST_F(SecretItems, ABrokenBoxPaysItsBonusRaisesTheMultiplierByThreeAndCountsASecret) {
    struct Case {
        const char* what;
        std::uint32_t medal, crystal;
        std::int8_t multiplier;
        std::uint8_t rings, boxes;
        std::uint32_t bonus;
        std::int8_t multiplierAfter;
        bool over100, allSecrets;
    };
    // The base bonus is 100000, and 30 medals with 250 crystals add 5500. The multiplier gains 3
    // but stops at 126, since 125 + 3 would not fit in a signed byte. Reaching exactly 100 already
    // earns the achievement, and 11 rings with 8 boxes make this box the twentieth secret.
    const Case cases[] = {
        {"30 medals and 250 crystals", 30, 250, 0, 0, 0, 105500, 3, false, false},
        {"125 is held at 126", 0, 0, 125, 0, 0, 100000, 126, true, false},
        {"97 makes 100 and the achievement", 0, 0, 97, 0, 0, 100000, 100, true, false},
        {"the twentieth secret", 0, 0, 0, 11, 8, 100000, 3, false, true},
    };
    for (const Case& c : cases) {
        ResetScene();
        // The achievements live in the configuration, not in the play state. The second and third
        // cases raise the first one and the fourth expects it at 0, so both are cleared every
        // time.
        gs.config.achievements[AchievementId::MultiplierOver100] = 0;
        gs.config.achievements[AchievementId::AllSecrets] = 0;
        PlayState& p = play();
        p.current.medal = c.medal;
        p.current.crystal = c.crystal;
        p.current.secretRings = c.rings;
        p.current.secretBoxes = c.boxes;
        p.multiplier = c.multiplier;
        AddShip(80.0f, 130.0f);
        SecretBox* box = AddBox(80.0f, 50.0f);
        // The damage equals the box's hit points, so a single frame breaks it.
        AddShot(TaskLayer::AnchoredShot, 80.0f, 50.0f, 2000, true);
        const std::uint32_t destroyed = Report(BattleReportCounters::EnemiesDestroyed);
        Step();
        EXPECT_EQ(box->state, TaskState::Dead) << c.what;
        // The hit's 10 and the bonus; no kill score.
        EXPECT_EQ(p.current.score, c.bonus + 10) << c.what;
        EXPECT_EQ(p.stageScore, c.bonus + 10) << c.what;
        EXPECT_EQ(p.current.secretBoxes, c.boxes + 1) << c.what;
        EXPECT_EQ(p.multiplier, c.multiplierAfter) << c.what;
        EXPECT_EQ(gs.config.achievements[AchievementId::MultiplierOver100], c.over100 ? 1 : 0) << c.what;
        EXPECT_EQ(gs.config.achievements[AchievementId::AllSecrets], c.allSecrets ? 1 : 0) << c.what;
        EXPECT_EQ(LastSounds() & kBoxSound, kBoxSound) << c.what;
        // Although the box is an enemy, breaking it is not reported as an enemy destroyed.
        EXPECT_EQ(Report(BattleReportCounters::EnemiesDestroyed), destroyed) << c.what;
        // No drops and no medal: the one score item is the anchored hit's.
        EXPECT_EQ(CountOf<ItemBase>(TaskLayer::Item), 1) << c.what;
        const MedalGetFontEffect* text = FirstOf<MedalGetFontEffect>(TaskLayer::Effect);
        ASSERT_NE(text, nullptr) << c.what;
        // The text shows the bonus alone, without the 10 points of the hit.
        EXPECT_EQ(text->value, static_cast<std::int32_t>(c.bonus)) << c.what;
        EXPECT_EQ(text->frame, -59) << c.what << ": a second late, updated once";
        EXPECT_EQ(text->y, 50.0f) << c.what;
        EXPECT_EQ(CountOf<SecretFontEffect>(TaskLayer::Effect), 1) << c.what;
        EXPECT_EQ(CountOf<SecretBoxEffect>(TaskLayer::Effect), 1) << c.what;
    }
}

// The lid effect is created directly, without a box, so its timing can be counted from its own
// first update.
TEST_F(SecretItems, TheBrokenBoxsLidBurstsIntoSparksThreeSecondsLater) {
    auto* lid = tasks().CreateBack<SecretBoxEffect>(SecretBoxEffect::kLayer, 80.0f, 50.0f);
    Step(180);
    EXPECT_EQ(CountOf<SecretBoxEraseEffect>(TaskLayer::Effect), 0);
    EXPECT_NE(lid->state, TaskState::Dead);
    // The lid lives through 180 updates, three seconds at 60 a second, and the next one ends it
    // and creates the burst in the same frame.
    Step();
    EXPECT_EQ(lid->state, TaskState::Dead);
    auto* burst = FirstOf<SecretBoxEraseEffect>(TaskLayer::Effect);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(UpdatesToLive(*burst), 48);
}

TEST_F(SecretItems, TheBoxLeavesWithoutRewardPastItsLifetimeOrThirtyTwoOutsideTheField) {
    struct Case {
        const char* what;
        float x;
        std::int32_t lifetime;
        float speed;
        int frames;  // updates until its dead state
    };
    // The frame is compared before it is counted up, so a box ends in update lifetime + 2: the
    // first for -1, the seventh for 5. The moving box reaches 223, 224 and 225; 224 is exactly on
    // the limit and still allowed, so the third update ends it.
    const Case cases[] = {
        {"lifetime -1 ends in the first update", 80, -1, 0, 1},
        {"lifetime 5 ends when its frame passes 5", 80, 5, 0, 7},
        {"out of the field by more than 32", 222, 10000, 1, 3},
    };
    for (const Case& c : cases) {
        ResetScene();
        SecretBox* box = AddBox(c.x, 50.0f, c.lifetime, 0.0f, c.speed);
        int frames = 0;
        // The cap turns a box that never ends into a failed count instead of an endless loop.
        while (box->state != TaskState::Dead && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(play().current.score, 0u) << c.what;
        EXPECT_EQ(play().current.secretBoxes, 0) << c.what;
        EXPECT_EQ(CountOf<SecretFontEffect>(TaskLayer::Effect), 0) << c.what;
    }
}

}  // namespace
