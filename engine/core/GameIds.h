#pragma once

#include <cstdint>

// The small numberings the front end, the stages and the records share.

// The difficulty, PlayState::level.
namespace GameLevel {
enum : std::uint8_t { Easy = 0, Normal = 1, Hard = 2, Extra = 3, Count = 4 };
}

// The ship type, PlayState::mode.
namespace PlayerMode {
enum : std::uint8_t { Anchor = 0, Bomb = 1, Circle = 2, Device = 3, Fixed = 4, Count = 5 };
}

// A stage-start record's stage.
namespace StageIndex {
enum : std::uint8_t {
    Stage1 = 0,
    Stage2 = 1,
    Stage3 = 2,
    Stage4 = 3,
    Stage5 = 4,
    Stage6 = 5,
    Ending = 6,
    Tutorial = 7,
    BossRush = 8,
    Count = 9,
    None = 255,
};
}

// Config::achievements.
namespace AchievementId {
enum : std::uint8_t {
    AllSecrets = 19,       // 20 secret rings and boxes in one game
    MultiplierOver100 = 20,
    Count = 32,
};
}
