/*
 * Keeps a pointer to the caller's mixer between Open and Close, and Render runs Mix on the calling
 * thread.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include "platform/audio/AudioMixer.h"

bool HeadlessAudioBackend::Open(AudioMixer& mixer) {
    mixer_ = &mixer;
    return true;
}

void HeadlessAudioBackend::Close() { mixer_ = nullptr; }

bool HeadlessAudioBackend::Render(std::int16_t* out, std::uint32_t frames) {
    if (mixer_ == nullptr || out == nullptr) {
        return false;
    }
    mixer_->Mix(out, frames);
    return true;
}
