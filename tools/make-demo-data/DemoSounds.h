#pragma once

#include <cstdint>
#include <vector>

namespace demo {

inline constexpr int kEffectRate = 22050;  // mono
inline constexpr int kMusicRate = 22050;   // stereo
inline constexpr int kMusicChannels = 2;

// The samples of built-in sound effect `id` (0 to 28), mono.
std::vector<std::int16_t> SynthesizeEffect(std::uint32_t id);
// A short piece that loops without a seam: interleaved stereo samples of a
// whole number of bars.
std::vector<std::int16_t> SynthesizeMusic();

}  // namespace demo
