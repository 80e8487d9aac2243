#pragma once

#include <cstdint>

#include "platform/audio/AudioBackend.h"

// Mixes only when asked: each Render moves the mix on by exactly the frames it
// writes, so tests decide how much time passes.
class HeadlessAudioBackend : public AudioBackend {
public:
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    std::uint32_t DeviceBufferFrames() const override { return 0; }

    // Interleaved stereo frames; false when not open.
    bool Render(std::int16_t* out, std::uint32_t frames);

private:
    AudioMixer* mixer_ = nullptr;
};
