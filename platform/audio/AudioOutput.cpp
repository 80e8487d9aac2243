/*
 * Switches the process's sound between backends while keeping a single mixer. The public calls
 * take the output mutex before touching the backend pointers. g_headless points to the same object
 * as g_backend, or is null when SDL plays, so just g_backend is deleted and both are cleared
 * together.
 */
#include "platform/audio/AudioOutput.h"

#include <cstdlib>
#include <mutex>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"

namespace {
// Never destroyed: buffers held by objects that die at exit are released
// into it after the backend has gone.
AudioMixer& SharedMixer() {
    static AudioMixer* const mixer = new AudioMixer();
    return *mixer;
}

// Never freed, like the mixer, so calls made late during exit can still lock it.
std::mutex& OutputMutex() {
    static std::mutex* const mutex = new std::mutex();
    return *mutex;
}

AudioBackend* g_backend = nullptr;
HeadlessAudioBackend* g_headless = nullptr;
bool g_stopAtExit = false;

// The caller must hold the output mutex. It is not recursive, which is why Start uses this and not
// Stop.
void StopLocked() {
    if (g_backend != nullptr) {
        g_backend->Close();
        delete g_backend;
        g_backend = nullptr;
        g_headless = nullptr;
    }
}
}  // namespace

bool AudioOutput::Start(AudioBackendKind kind) {
    std::lock_guard lock(OutputMutex());
    // The old backend goes first, so when the new one fails to open, nothing is running and Device
    // returns null.
    StopLocked();
    AudioBackend* backend = nullptr;
    HeadlessAudioBackend* headless = nullptr;
    if (kind == AudioBackendKind::Headless) {
        headless = new HeadlessAudioBackend();
        backend = headless;
    } else {
        backend = new SdlAudioBackend();
    }
    if (!backend->Open(SharedMixer())) {
        delete backend;
        return false;
    }
    g_backend = backend;
    g_headless = headless;
    // Registered on the first successful start only; restarts add no further exit handlers.
    if (!g_stopAtExit) {
        g_stopAtExit = true;
        std::atexit(&AudioOutput::Stop);
    }
    return true;
}

void AudioOutput::Stop() {
    std::lock_guard lock(OutputMutex());
    StopLocked();
}

AudioMixer* AudioOutput::Device() {
    std::lock_guard lock(OutputMutex());
    return g_backend != nullptr ? &SharedMixer() : nullptr;
}

std::uint32_t AudioOutput::DeviceBufferFrames() {
    std::lock_guard lock(OutputMutex());
    return g_backend != nullptr ? g_backend->DeviceBufferFrames() : 0;
}

bool AudioOutput::RenderHeadless(std::int16_t* out, std::uint32_t frames) {
    std::lock_guard lock(OutputMutex());
    return g_headless != nullptr && g_headless->Render(out, frames);
}
