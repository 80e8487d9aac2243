#pragma once

#include <cstdint>

// The names the screens show for achievements, stages, ship types and
// levels. An index outside a table gives "-" (or '-').
const char16_t* AchievementTitle(std::uint32_t index);  // AchievementId 0-31
const char16_t* StageName(std::uint32_t index);         // StageIndex 0-8
const char16_t* ModeName(std::uint32_t index);          // PlayerMode 0-4
char16_t ModeLetter(std::uint32_t index);               // PlayerMode 0-4
const char16_t* LevelName(std::uint32_t index);         // GameLevel 0-3

// The replay slot that keeps a stage's input: the six stages their own, the
// tutorial and the boss rush slot 0; -1 for the ending and any other value.
std::int32_t StageToReplaySlot(std::uint32_t stage);
