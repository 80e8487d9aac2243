#pragma once

#include <cstdint>

class AudioMixer;

// Where the mix goes: a sound device, or memory in tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts pulling the mixer's output; false when no output could be opened.
    virtual bool Open(AudioMixer& mixer) = 0;
    // Stops pulling; no Mix call runs once this returns.
    virtual void Close() = 0;
    // Output frames the device buffers ahead of what is heard (0 headless).
    virtual std::uint32_t DeviceBufferFrames() const = 0;
};
