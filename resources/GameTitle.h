#pragma once

// The game's title and version text, as the caption and the version
// dialog show them.
inline constexpr const char* kGameTitle = "Corvane";
inline constexpr const char* kGameVersion = "v1.0";
