#pragma once

#include <cstdint>

#include "platform/headless/HeadlessPlatform.h"

// The headless platform of a test that runs game frames. It must outlive
// the game state, so it is made on first use, before the game state.
inline HeadlessPlatform& TestPlatform() {
    static HeadlessPlatform platform;
    return platform;
}

// The keys the default configuration gives the four buttons.
namespace DefaultKeys {
inline constexpr std::uint32_t Button1 = 'Z';
inline constexpr std::uint32_t Button2 = 'X';
inline constexpr std::uint32_t Button3 = 'C';
inline constexpr std::uint32_t Button4 = 'V';
}  // namespace DefaultKeys
