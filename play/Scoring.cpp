/*
 * Adds rewards to the play totals and sets achievement flags once their thresholds are reached,
 * without ever clearing a flag.
 */
#include "play/Scoring.h"

#include "engine/core/GameIds.h"
#include "engine/core/GameState.h"

namespace {
constexpr std::int8_t kMaxMultiplier = 126;
constexpr std::int8_t kAchievedAt = 100;
constexpr int kAllSecrets = 20;
}  // namespace

void AddScore(std::uint32_t points) {
    PlayState& play = GameState::Instance().play;
    play.current.score += points;
    play.stageScore += points;
}

void RaiseMultiplier(int steps) {
    GameState& gs = GameState::Instance();
    std::int8_t& multiplier = gs.play.multiplier;
    for (int i = 0; i < steps; ++i) {
        // The test before each step makes 126 the cap, so the signed byte cannot overflow: three
        // steps from 125 end at 126.
        if (multiplier < kMaxMultiplier) {
            ++multiplier;
        }
    }
    if (multiplier >= kAchievedAt) {
        gs.config.achievements[AchievementId::MultiplierOver100] = 1;
    }
}

void CheckAllSecretsAchievement() {
    GameState& gs = GameState::Instance();
    const StageStartRecord& record = gs.play.current;
    // Rings and boxes count together, so callers must raise their counter before calling.
    if (record.secretRings + record.secretBoxes >= kAllSecrets) {
        gs.config.achievements[AchievementId::AllSecrets] = 1;
    }
}
