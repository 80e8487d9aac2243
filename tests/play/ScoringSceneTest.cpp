// The scoring scene through GameState::UpdateFrame: the Anchor ship, on the
// scene's input bytes, anchors an enemy; anchored shots kill four more (the
// multiplier climbs), the ship fills a secret ring, bullets cross it, a
// secret box blinks into view and breaks, the anchored enemy dies with
// bullets on screen (they become popups; the multiplier falls); then the
// game is paused and the status display is the picture its layout makes.
// The play-state hash follows play alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Random.h"
#include "engine/image/DIB.h"
#include "StatusLayout.h"
#include "frontend/Pause.h"
#include "play/BulletBase.h"
#include "play/ObjectLookups.h"
#include "play/ScoreEffects.h"
#include "play/SecretBox.h"
#include "play/SecretRing.h"
#include "support/play/ScoringScene.h"
#include "support/play/ShipScene.h"

namespace {

class ScoringScene : public PlaySceneFixture {
public:
    struct Seen {
        std::vector<std::int8_t> multipliers;  // each change, from 0
        std::set<int> popupNumbers;
        int attachedOn = -1;
        int ringCompleteOn = -1;
        int boxRevealedOn = -1;
        int boxBrokenOn = -1;
        int anchoredDiedOn = -1;
        int liveBulletsBefore = 0;
        int popupsMade = 0;
        int ringSounds = 0, boxSounds = 0;
        std::uint32_t split = 0;
    };

    // The scene up to its pause frame, with `noise` extra draws of the
    // presentation generator every frame.
    Seen Run(std::int32_t noise) {
        ResetScene();
        UsePatternSheets();
        if (noise != 0) tasks().CreateBack<PresentationNoise>(TaskLayer::System, noise);
        ship = playscene::BuildScoringScene(tasks());
        director = FirstOf<ScoringDirector>(TaskLayer::System);
        Input(playscene::ScoringSceneInput());
        Seen seen;
        seen.multipliers.push_back(0);
        const std::uint32_t split = gs.config.battleReport[BattleReportCounters::SplitSecretRingItems];
        int liveBullets = 0;
        for (int f = 0; f < playscene::kScoringPauseFrame; ++f) {
            const int popups = CountOf<ScoreEffect>(TaskLayer::ScoreText);
            // As the main loop runs it: each frame updated, then drawn.
            Step();
            gs.DrawFrame(backBuffer);
            const std::uint32_t sounds = LastSounds();
            if (play().multiplier != seen.multipliers.back()) seen.multipliers.push_back(play().multiplier);
            for (Task* t = tasks().FirstInLayer(TaskLayer::Effect); t != nullptr && t->layer == TaskLayer::Effect;
                 t = t->next) {
                if (auto* popup = dynamic_cast<MagniFontEffect*>(t); popup != nullptr && popup->frame == 1) {
                    seen.popupNumbers.insert(popup->number);
                }
            }
            if (seen.attachedOn < 0 && !ship->anchors.Empty()) seen.attachedOn = f;
            if (seen.ringCompleteOn < 0 && play().current.secretRings == 1) seen.ringCompleteOn = f;
            const auto* box = static_cast<SecretBox*>(FindEnemyById(&tasks(), director->boxId));
            if (seen.boxRevealedOn < 0 && box != nullptr && box->reveal != 0) seen.boxRevealedOn = f;
            if (seen.boxBrokenOn < 0 && play().current.secretBoxes == 1) seen.boxBrokenOn = f;
            if (seen.anchoredDiedOn < 0 && FindEnemyById(&tasks(), director->anchoredId) != nullptr &&
                FindEnemyById(&tasks(), director->anchoredId)->Task::state == TaskState::Dead) {
                seen.anchoredDiedOn = f;
                seen.liveBulletsBefore = liveBullets;
                seen.popupsMade = CountOf<ScoreEffect>(TaskLayer::ScoreText) - popups;
            }
            liveBullets = 0;
            for (Task* t = tasks().FirstInLayer(TaskLayer::EnemyBullet);
                 t != nullptr && t->layer == TaskLayer::EnemyBullet; t = t->next) {
                liveBullets += dynamic_cast<BulletBase*>(t) != nullptr && t->state != TaskState::Dead;
            }
            seen.ringSounds += (sounds >> SoundEffectId::SecretRing) & 1;
            seen.boxSounds += (sounds >> SoundEffectId::SecretBox) & 1;
        }
        seen.split = gs.config.battleReport[BattleReportCounters::SplitSecretRingItems] - split;
        return seen;
    }

    Player1* ship = nullptr;
    ScoringDirector* director = nullptr;
    DIBSection backBuffer;
};

TEST_F(ScoringScene, EveryRewardHappensInTurnAndThePausedDisplayIsItsLayout) {
    const Seen seen = Run(0);
    EXPECT_GE(seen.attachedOn, 0);
    EXPECT_LT(seen.attachedOn, 24) << "anchored before the first kill";
    // Four kills with the anchored weapon, the box's three, then nothing
    // anchored.
    EXPECT_EQ(seen.multipliers, (std::vector<std::int8_t>{0, 1, 2, 3, 4, 7, 0}));
    EXPECT_EQ(seen.popupNumbers, (std::set<int>{2, 3, 4, 5, 8}));
    EXPECT_GT(seen.ringCompleteOn, 50);
    EXPECT_LT(seen.ringCompleteOn, 100);
    EXPECT_EQ(seen.ringSounds, 1);
    EXPECT_GT(seen.split, 0u) << "the bullets across the full ring";
    EXPECT_EQ(seen.boxRevealedOn, 131);
    EXPECT_EQ(seen.boxBrokenOn, 150);
    EXPECT_EQ(seen.boxSounds, 1);
    EXPECT_EQ(seen.anchoredDiedOn, 180);
    EXPECT_GT(seen.liveBulletsBefore, 10);
    EXPECT_EQ(seen.popupsMade, seen.liveBulletsBefore);
    EXPECT_EQ(CountOf<BulletBase>(TaskLayer::EnemyBullet), 0);
    EXPECT_GT(play().current.crystal, 0u) << "the popups' and the ring's score items were collected";

    // The pause: everything stops, and the display shows all its counters.
    ASSERT_EQ(FirstOf<Pause>(TaskLayer::Pause), nullptr);
    platform.Script().HoldKey(DefaultKeys::Button4, platform.Script().Frame(), 2);
    Step(2);
    ASSERT_NE(FirstOf<Pause>(TaskLayer::Pause), nullptr);
    gs.DrawFrame(backBuffer);
    ASSERT_NE(FirstOf<Pause>(TaskLayer::Pause), nullptr) << "still paused after its first draw";
    const std::uint64_t pausedHash = hashes.back();
    Step(3);
    EXPECT_EQ(hashes.back(), pausedHash) << "nothing of play moves while paused";

    DrawLayers(TaskLayer::Ui, TaskLayer::Ui);
    const PlayState& p = play();
    const std::uint32_t t = gs.config.battleReport[BattleReportCounters::PlayTime];
    StatusLayout expected(gs);
    expected.Lives(static_cast<std::int8_t>(p.current.rest));
    expected.Energy(t, static_cast<std::int16_t>(p.current.energy));
    expected.Score(0, p.current.score);
    const std::uint32_t hi = gs.hiScores[p.level * 5 + p.mode].entries[0].score;
    const std::uint32_t stageHi = gs.hiScores[20 + (p.level * 5 + p.mode) * 9 + p.current.stage].entries[0].score;
    expected.Paused(t, false, p.stageScore, hi, stageHi, static_cast<int>(p.current.crystal),
                    static_cast<int>(p.current.medal), "Normal", static_cast<std::int16_t>(p.current.rank),
                    p.rankGauge);
    EXPECT_TRUE(expected.Matches(gs.screen));
}

TEST_F(ScoringScene, ThePerFrameHashIsTheSameWithThePresentationGeneratorAdvancedDifferently) {
    Run(0);
    const std::vector<std::uint64_t> quiet = hashes;
    const std::uint32_t score = play().current.score;
    ASSERT_EQ(quiet.size(), static_cast<std::size_t>(playscene::kScoringPauseFrame));
    for (std::int32_t noise : {1, 13}) {
        for (int i = 0; i < 5 * noise; ++i) RandomU32();
        Run(noise);
        EXPECT_EQ(hashes, quiet) << noise;
        EXPECT_EQ(play().current.score, score) << noise;
    }
}

}  // namespace
