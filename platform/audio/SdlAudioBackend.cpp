/*
 * Opens one SDL playback device whose callback pulls the mix on SDL's audio thread. device_ is
 * nonzero just while a device is open and the audio subsystem is held, so a repeated Close does
 * nothing and each successful initialisation is matched by one quit.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"

SdlAudioBackend::~SdlAudioBackend() { Close(); }

void SdlAudioBackend::Callback(void* mixer, std::uint8_t* stream, int bytes) {
    // SDL gives the length in bytes, and a stereo frame takes 4: 2048 bytes are 512 frames.
    const auto frames = static_cast<std::uint32_t>(bytes) / kAudioOutputFormat.BlockAlign();
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

bool SdlAudioBackend::Open(AudioMixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kAudioOutputFormat.sampleRate);
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(kAudioOutputFormat.channels);
    want.samples = kRequestedFrames;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // Close returns early while device_ is 0, so a failed open must give the subsystem back
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = device;
    bufferFrames_ = have.samples;
    // SDL opens devices paused; the callback starts pulling the mix only after this.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (device_ == 0) {
        return;
    }
    // Closing waits for a running callback, so the mixer is free afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    bufferFrames_ = 0;
}
