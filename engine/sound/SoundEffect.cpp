/*
 * Keeps the effect slots: fills them with buffers made from wave images, sets their volume and
 * carries out their play and stop requests. Gameplay only writes a slot's request field;
 * RunSERequests later turns it into buffer calls and clears it. A slot owns its buffer, which is
 * released when the slot is refilled or all effects are released.
 */
#include "engine/sound/SoundEffect.h"

#include <cmath>
#include <cstring>

#include "engine/sound/WaveImage.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

// The position in this list is the effect id, so index 8 must stay the file for HitNoDamage. Too
// few names would leave null pointers at the end, which LoadSoundEffect rejects.
const char16_t* const kSoundEffectFiles[kBuiltInSoundEffects] = {
    u"shot.ogg",       u"shot_power.ogg",    u"waterShot.ogg",     u"cannon.ogg",
    u"laser.ogg",      u"laserPower.ogg",    u"anchor.ogg",        u"hit.ogg",
    u"hitNoDamage.ogg", u"anchor_hit.ogg",   u"anchor_cancel.ogg", u"break.ogg",
    u"break2.ogg",     u"break3.ogg",        u"break4.ogg",        u"break5.ogg",
    u"break6.ogg",     u"dead.ogg",          u"energyItem.ogg",    u"scoreItem.ogg",
    u"medal.ogg",      u"extend.ogg",        u"secretBox.ogg",     u"secretRing.ogg",
    u"pause.ogg",      u"decide.ogg",        u"lightning.ogg",     u"lightningCharge.ogg",
    u"missileShoot.ogg",
};

std::int32_t VolumeToAttenuation(float v) {
    // Written as a negated comparison because every comparison with NaN is false, which sends NaN
    // to silence too.
    if (!(v > 0.015625f)) {
        return kAudioVolumeSilent;
    }
    // Above 1.0 the law would ask for gain, which a buffer cannot give.
    if (v >= 1.0f) {
        return kAudioVolumeFull;
    }
    const auto lg = static_cast<float>(std::log10(static_cast<double>(v)));
    // A volume of 0.5 gives 2500 * -0.30103 = -752.57, cut towards zero to -752. Just above 1/64
    // the result is about -4515.
    return static_cast<std::int32_t>(2500.0f * lg);
}

bool InitDirectSound(SoundDevice& sound) {
    // Clearing first means that a failure below leaves both pointers null rather than bound to an
    // earlier device.
    ReleaseDirectSound(sound);
    AudioMixer* device = AudioOutput::Device();
    if (device == nullptr) {
        return false;
    }
    AudioPrimaryBuffer* primary = device->Primary();
    if (!primary->SetFormat(kAudioOutputFormat)) {
        return false;
    }
    sound.device = device;
    sound.primary = primary;
    return true;
}

void ReleaseDirectSound(SoundDevice& sound) {
    sound.primary = nullptr;
    sound.device = nullptr;
}

void RunSERequests(SoundEffectSlot (&slots)[kSoundEffectSlots]) {
    for (SoundEffectSlot& slot : slots) {
        if (slot.request == SoundRequest::Play) {
            // A request is one value, not a queue: several Play requests before this pass start
            // the sound once, and a later Stop replaces a Play.
            slot.request = SoundRequest::None;
            if (slot.buffer != nullptr) {
                slot.buffer->Stop();
                slot.buffer->SetPosition(0);
                slot.buffer->Play(false);
            }
        } else if (slot.request == SoundRequest::Stop) {
            slot.request = SoundRequest::None;
            if (slot.buffer != nullptr) {
                slot.buffer->Stop();
            }
        }
    }
}

void SetSEVolumeAt(SoundEffectSlot (&slots)[kSoundEffectSlots], std::uint32_t id, float v) {
    if (id < kSoundEffectSlots && slots[id].buffer != nullptr) {
        slots[id].buffer->SetVolume(VolumeToAttenuation(v));
    }
}

namespace {
void ReleaseSlotBuffer(SoundEffectSlot& slot) {
    if (slot.buffer != nullptr) {
        slot.buffer->Stop();
        slot.buffer->Release();
        slot.buffer = nullptr;
    }
}
}  // namespace

bool CreateSoundBufferFromWav(const std::uint8_t* image, std::uint32_t bytes,
                              SoundEffectSlot (&slots)[kSoundEffectSlots], AudioMixer* device,
                              std::uint32_t slot) {
    if (slot >= kSoundEffectSlots) {
        return false;
    }
    WaveReader reader;
    if (!reader.Open(image, bytes)) {
        return false;
    }
    // The old buffer goes only once the image has proved readable. A failure after this point
    // leaves the slot empty, while an earlier one keeps the old sound.
    ReleaseSlotBuffer(slots[slot]);
    const WaveFormat& wave = reader.Format();
    const AudioFormat format{wave.samplesPerSec, wave.channels, wave.bitsPerSample};
    // Format tag 1 is plain PCM. The block size must agree with channels and sample width, for
    // example 4 bytes for 16-bit stereo, or the samples would be split into the wrong frames.
    if (device == nullptr || wave.formatTag != 1 || wave.blockAlign != format.BlockAlign()) {
        return false;
    }
    AudioBuffer* buffer = device->CreateBuffer(format, reader.DataBytes());
    if (buffer == nullptr) {
        return false;
    }
    AudioLockedRegion region;
    if (!buffer->LockAll(region)) {
        // The slot does not own the new buffer until it is filled, so it must be released here.
        buffer->Release();
        return false;
    }
    std::memcpy(region.first, reader.Data(), region.firstBytes);
    buffer->Unlock();
    slots[slot].buffer = buffer;
    return true;
}

void ReleaseSoundEffects(SoundEffectSlot (&slots)[kSoundEffectSlots]) {
    for (SoundEffectSlot& slot : slots) {
        ReleaseSlotBuffer(slot);
        slot.request = SoundRequest::None;
    }
}
