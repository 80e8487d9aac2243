#pragma once

// The scoring scene of the play tests, the benchmarks and the harness, run
// by the Anchor ship on its own input bytes: the ship anchors a test enemy;
// while it holds it, shots of the anchored weapon kill four more (the
// multiplier climbs, each kill popping its "x" text, each dropping a medal
// and firing its revenge); the ship fills a secret ring and flies back,
// bullets cross the full ring and leave score items; normal shots make a
// secret box blink into view and anchored shots break it; then the anchored
// enemy dies with bullets on screen, which turn into score popups, and the
// multiplier falls. The status display shows it all; the scene ends in a
// pause.

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"

class Player1;
class TaskManager;

// What the director does on a row of its timeline.
enum class ScoringAction : std::uint8_t {
    Victims,       // the four enemies the anchored weapon kills
    ShootVictim,   // a shot of the anchored weapon at victim `index`
    Ring,          // the secret ring at the point
    RingBullet,    // an enemy bullet across the ring
    RevealBox,     // normal shots through the box
    BreakBox,      // anchored shots that break it
    Fan,           // a slow fan from the anchored enemy
    KillAnchored,  // an anchored shot that kills the anchored enemy
};

struct ScoringRow {
    std::int32_t frame;  // of the director's own counter, from 0
    ScoringAction action;
    std::int32_t index;
};

extern const ScoringRow kScoringTimeline[];
extern const int kScoringTimelineRows;

// Runs the timeline (layer 0) and keeps the serial ids of what it made.
class ScoringDirector final : public Task {
public:
    static constexpr int kVictims = 4;

    void Update() override;
    void Draw() override {}

    std::int32_t frame = 0;
    std::int32_t anchoredId = -1;
    std::int32_t boxId = -1;
    std::int32_t victimIds[kVictims] = {-1, -1, -1, -1};

private:
    void Run(const ScoringRow& row);
};

namespace playscene {

// The anchored enemy's place, the ring's and the box's.
inline constexpr float kAnchoredX = 96.0f, kAnchoredY = 36.0f;
inline constexpr float kRingX = 60.0f, kRingY = 110.0f;
inline constexpr std::int32_t kRingTotal = 30;
inline constexpr float kBoxX = 150.0f, kBoxY = 50.0f;
inline constexpr std::int32_t kAnchoredKillPoints = 500;
inline constexpr std::int32_t kVictimKillPoints = 100;
// The frame the harness pauses on, and the frames the scene runs before.
inline constexpr std::int32_t kScoringPauseFrame = 300;

// The status display, the Anchor ship at (96, 120), the enemy it anchors,
// the hidden box and the director, on a stage at Normal with the Anchor ship
// and pausing allowed.
Player1* BuildScoringScene(TaskManager& tasks);
// The ship's input bytes from the scene's first frame on: the anchor thrown
// at once, to the ring and back.
std::vector<std::uint8_t> ScoringSceneInput();

}  // namespace playscene
