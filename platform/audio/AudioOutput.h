#pragma once

#include <cstdint>

class AudioMixer;

enum class AudioBackendKind {
    Sdl,       // the sound device
    Headless,  // memory, mixed on RenderHeadless
};

// The process's one audio output: one mixer, played by one backend at a time.
// The mixer lives for the whole process, so buffers may be released at any
// time, also after Stop and during exit.
class AudioOutput {
public:
    // Starts the output on the given backend (stopping one that runs). The
    // first start also arranges Stop at exit; starting before the game state
    // is first built makes that run after the game state is gone.
    static bool Start(AudioBackendKind kind);
    static void Stop();
    // The running output's mixer, or null while none runs.
    static AudioMixer* Device();
    // Output frames the device buffers (its latency); 0 headless or stopped.
    static std::uint32_t DeviceBufferFrames();
    // Headless only: mixes the next `frames` stereo frames into `out`.
    static bool RenderHeadless(std::int16_t* out, std::uint32_t frames);
};
