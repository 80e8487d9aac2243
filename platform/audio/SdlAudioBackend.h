#pragma once

#include <cstdint>

#include "platform/audio/AudioBackend.h"

// One SDL audio device at 44.1 kHz 16-bit stereo with a short buffer; SDL
// converts when the hardware wants something else. Initialises only SDL's
// audio subsystem, so it neither needs nor disturbs the video side.
class SdlAudioBackend : public AudioBackend {
public:
    // About 11.6 ms at 44.1 kHz.
    static constexpr std::uint16_t kRequestedFrames = 512;

    ~SdlAudioBackend() override;
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    std::uint32_t DeviceBufferFrames() const override { return bufferFrames_; }

private:
    static void Callback(void* mixer, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 when closed
    std::uint32_t bufferFrames_ = 0;
};
