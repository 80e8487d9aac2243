#pragma once

#include <cstdint>

// The two running totals every reward of play raises, and the multiplier.

// The score of the current stage-start record and the stage score, both
// unsigned and wrapping.
void AddScore(std::uint32_t points);

// The multiplier up by one `steps` times, each only while it stays at most
// 126; at 100 or more afterwards the multiplier achievement is set.
void RaiseMultiplier(int steps);

// The secrets achievement once the secret rings and boxes of the current
// stage-start record reach 20 between them.
void CheckAllSecretsAchievement();
