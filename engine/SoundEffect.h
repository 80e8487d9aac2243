#pragma once

#include <cstdint>

// One sound-effect slot of GameState: its buffer and the request flag that
// gameplay raises and the frame update carries out.
struct SoundEffectSlot {
    void* buffer = nullptr;
    std::uint8_t request = 0;
};

inline constexpr int kSoundEffectSlots = 32;

// The output device and its primary buffer.
struct SoundDevice {
    void* device = nullptr;
    void* primary = nullptr;
    void Release() {
        primary = nullptr;
        device = nullptr;
    }
};

void ReleaseSoundEffects(SoundEffectSlot (&slots)[kSoundEffectSlots]);
